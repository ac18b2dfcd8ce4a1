#pragma once
// Looking at a book's files without ever blocking on one: a FIFO or a device is known by its
// status alone and is never opened, and a file is read only when it is, once open, a regular
// file.

#include <functional>
#include <string>
#include <string_view>

enum class FileKind { Missing, Regular, Folder, Special };

// Follows symbolic links.
FileKind KindOf(const std::string& path);
// The name of a special file's kind by its lstat mode, "" for regular files, folders and links.
std::string SpecialKind(unsigned mode);
// The whole file; false with the system's words in `why` when it cannot be read.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& why);
// The same, told piece after piece until `piece` says it has had enough.
bool ReadRegularFile(const std::string& path, const std::function<bool(std::string_view)>& piece, std::string& why);
