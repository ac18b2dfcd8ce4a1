#pragma once
// Names a book's files may not keep when the book is copied to a FAT-formatted stick or
// burnt to a CD (ISO 9660 with Joliet names), or read on a system that ignores letter case.

#include <string>
#include <vector>

// Why a FAT or ISO medium would change or refuse `name` (one file name, in the system's
// encoding); empty when it keeps it.
std::vector<std::string> PortableNameProblems(const std::string& name);
