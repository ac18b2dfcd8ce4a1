#pragma once
// Finding a book's file the way the case-insensitive system the book was made
// on would have found it.

#include <functional>
#include <optional>
#include <string>

// The file or folder `path` names as it is spelt on disk. Where a component
// of the path does not exist as written but exactly one entry of its folder
// has the same name ignoring letter case (compared by g_utf8_casefold), that
// entry is taken. With no such entry, or with several, there is nothing.
// `path` is absolute, without "." or ".." components. A folder is read for
// such an entry only where `mayRead` allows it (always, without one).
std::optional<std::string> FindOnDisk(const std::string& path,
                                      const std::function<bool(const std::string&)>& mayRead = {});
