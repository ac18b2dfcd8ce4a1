#pragma once
// Every sentence about archives and book files that a reader can meet, and
// the small pages that carry them.

#include <string>

#include "WebArchive.h"

// A file name for showing: the whole name, or its last component, in UTF-8.
std::string DisplayName(const std::string& filename);
std::string DisplayBasename(const std::string& filename);

namespace messages {

// Why an archive cannot be shown, as a sentence about the file.
std::string ArchiveError(::ArchiveError error, const std::string& systemDetail);
std::string NoWebPage(size_t partCount);

std::string FileNotFound(const std::string& path);
std::string CannotRead(const std::string& path, const std::string& systemDetail);
std::string FolderIsNotAPage(const std::string& path);
std::string OutsideTheBook(const std::string& path);
std::string ArchiveIsNotAResource(const std::string& path);
std::string NotInArchive(const std::string& url, const std::string& archiveName);
std::string NotAnAddress(const std::string& uri);

// A page naming `fileName` and saying what is wrong with it.
std::string ProblemPage(const std::string& fileName, const std::string& problem);
// A page that at once puts `target` in its own place (keeping its #anchor),
// with a link to it for when it cannot.
std::string OpeningPage(const std::string& target, const std::string& targetName);
// The same, but only when it is the whole page: in a frame it says that
// `url` is not in the archive.
std::string MissingPage(const std::string& url, const std::string& archiveName, const std::string& target,
                        const std::string& targetName);

}  // namespace messages
