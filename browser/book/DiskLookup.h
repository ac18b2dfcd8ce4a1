#pragma once
// Finding a book's file the way the case-insensitive system the book was made
// on would have found it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The file or folder `path` names as it is spelt on disk. Where a component
// of the path does not exist as written but exactly one entry of its folder
// has the same name ignoring letter case (compared by g_utf8_casefold), that
// entry is taken. With no such entry, or with several, there is nothing.
// `path` is absolute, without "." or ".." components. A folder is read for
// such an entry only where `mayRead` allows it (always, without one).
std::optional<std::string> FindOnDisk(const std::string& path,
                                      const std::function<bool(const std::string&)>& mayRead = {});
// The file a book's reference names, read the way the system the book was
// made on read it: "\" between folders as well as "/" (but a "\" that is
// part of an entry's own name stays), ".." climbing as far as the root and
// no further, the letter case as FindOnDisk forgives it, and a name that is
// not UTF-8 and not found as it is read in windows-1251, the code page the
// book's pages named it in. Where even so a name is not found, it is looked
// for as DOS tools and CDs left the book's names on disk: without trailing
// dots or blanks ("bob1.html."), cut as an ISO 9660 CD cut it ("rasm.jpeg" is
// "RASM.JPE", "Bobbirinchi.html" "BOBBIRIN.HTM"), or by its DOS short name
// ("BOBBIR~1.HTM"). `path` is absolute.
// `mayRead` as for FindOnDisk. Where the path, so read, lies in one of
// `folders` but for letter case, it is looked for there, with no folder
// around them listed to find their names.
std::optional<std::string> FindBookFile(const std::string& path,
                                        const std::function<bool(const std::string&)>& mayRead = {},
                                        const std::vector<std::string>& folders = {});

// `path` with the components that name `folder` (both absolute) spelt as
// `folder` spells them, where they differ at most in letter case as
// FindOnDisk forgives it; nothing when `path` does not lie in `folder`.
// Nothing is read from disk.
std::optional<std::string> SpeltWithin(const std::string& path, const std::string& folder);

// Whether `path` names its folders with "\" where FindBookFile reads it.
bool NamesFoldersWithBackslashes(const std::string& path);
