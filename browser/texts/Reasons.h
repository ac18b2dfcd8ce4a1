#pragma once
// Why a book's file, page or archive part cannot be shown: the server answers with these,
// the engine shows them on a page of ours, and the book's check reports them. Each comes as
// the web view carries a failure: the Uzbek sentence, a line break, the technical detail in
// the system's own words.

#include <sys/types.h>

#include <string>

// The archive reader's (WebArchive.h); its users have the reader already.
enum class ArchiveError;

// A file name for showing: the whole name, or its last component, in UTF-8.
std::string DisplayName(const std::string& filename);
std::string DisplayBasename(const std::string& filename);

namespace messages {

// Why an archive cannot be shown.
std::string ArchiveError(::ArchiveError error, const std::string& systemDetail);
std::string NoWebPage(size_t partCount);

std::string FileNotFound(const std::string& path);
std::string CannotRead(const std::string& path, const std::string& systemDetail);
// The file ended before the size it was said to be, as one cut short while it is read, or
// on a medium that fails.
std::string EndedEarly(const std::string& path, long long read, long long size);
// The medium holding the file gave no answer within that many seconds.
std::string MediumDoesNotAnswer(const std::string& path, int seconds);
std::string FolderIsNotAPage(const std::string& path);
// A named pipe, a socket or a device, by its `mode` as stat() gives it.
std::string NotARegularFile(const std::string& path, mode_t mode);
// A file named as a page that holds nothing, or holds `mimeType` instead.
std::string EmptyPage(const std::string& path);
std::string NotAPage(const std::string& path, const std::string& mimeType);
std::string OutsideTheBook(const std::string& path);
std::string ArchiveIsNotAResource(const std::string& path);
std::string NotInArchive(const std::string& url, const std::string& archiveName);
std::string NotAnAddress();
// For the error box: the program was asked to open a page by a path that names no folder.
std::string NotAFullPath(const std::string& path);

}  // namespace messages
