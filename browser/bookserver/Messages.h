#pragma once
// Every text a reader can meet from the viewer itself — why a page or an
// archive cannot be shown, what became of a page that hung or whose web
// process died, where a link out of the book leads — and the one page
// template that carries them. Each sentence is in Uzbek, as the book is;
// the technical detail, in the system's own words, stands beneath it.

#include <sys/types.h>

#include <string>

#include "WebArchive.h"

// A file name for showing: the whole name, or its last component, in UTF-8.
std::string DisplayName(const std::string& filename);
std::string DisplayBasename(const std::string& filename);

namespace messages {

// Each sentence below comes as the web view carries a failure: the Uzbek
// sentence, a line break, the technical detail.

// Why an archive cannot be shown.
std::string ArchiveError(::ArchiveError error, const std::string& systemDetail);
std::string NoWebPage(size_t partCount);

std::string FileNotFound(const std::string& path);
std::string CannotRead(const std::string& path, const std::string& systemDetail);
std::string FolderIsNotAPage(const std::string& path);
// A named pipe, a socket or a device, by its `mode` as stat() gives it.
std::string NotARegularFile(const std::string& path, mode_t mode);
std::string OutsideTheBook(const std::string& path);
std::string ArchiveIsNotAResource(const std::string& path);
std::string NotInArchive(const std::string& url, const std::string& archiveName);
std::string NotAnAddress();
// For the error box: the program was asked to open a page by a path that names no folder.
std::string NotAFullPath(const std::string& path);

// A page naming `fileName` and saying what is wrong with it.
std::string ProblemPage(const std::string& fileName, const std::string& problem);
// A page that at once puts `target` in its own place (keeping its #anchor),
// with a link to it for when it cannot.
std::string OpeningPage(const std::string& target, const std::string& targetName);
// The same, but only when it is the whole page: in a frame it says that
// `url` is not in the archive.
std::string MissingPage(const std::string& url, const std::string& archiveName, const std::string& target,
                        const std::string& targetName);

// The title of every page that stands in for one that could not be shown.
std::string FailedPageTitle();
// For a page that could not be opened; `reason` as made above, or the web view's own words.
std::string FailedPage(const std::string& name, const std::string& reason);
// For a page whose script stopped answering, which was ended.
std::string HungPage(const std::string& name);
// For a page whose web process died; `again` opens it again.
std::string CrashedPage(const std::string& name, const std::string& again);
// For a link to an address outside the book, which is not followed.
std::string OutsideLinkPage(const std::string& address);
// For a file the book's page would have had saved.
std::string DownloadRefusedPage(const std::string& name);
// For a file of the book that the viewer does not show itself: its button, a link to
// `open`, opens the file with the desktop's program for its type.
std::string OpenWithProgramPage(const std::string& name, const std::string& open);
// A program or script of the book's own: the viewer starts none.
std::string ProgramNotStartedPage(const std::string& name);
// For a file that no program of the desktop's could be started on.
std::string NoProgramPage(const std::string& name, const std::string& systemDetail);

// The buttons and the title of a page's script dialogs.
std::string DialogOk();
std::string DialogCancel();
std::string DialogStopPage();

}  // namespace messages
