#include "BookFileLookup.h"

#include <glib.h>

#include <sys/stat.h>

#include <cerrno>

#include "DiskLookup.h"
#include "WebArchive.h"

namespace {

FoundFile::Spelling SpellingOf(const std::string& asked, const std::string& found) {
  if (NamesFoldersWithBackslashes(asked)) return FoundFile::Spelling::Backslashes;
  if (found == asked) return FoundFile::Spelling::AsWritten;
  return SpeltWithin(asked, found) == found ? FoundFile::Spelling::LetterCase : FoundFile::Spelling::Windows1251;
}

// The folder nearest to `path` above it that can be looked at.
std::string NearestSeen(const std::string& path) {
  std::string folder = path;
  struct stat info;
  do {
    g_autofree char* up = g_path_get_dirname(folder.c_str());
    folder = up;
  } while (folder.size() > 1 && stat(folder.c_str(), &info) != 0);
  return folder;
}

}  // namespace

FoundFile LookUpBookFile(const std::string& file, const BookFolders& folders, bool document) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  FoundFile found;
  std::optional<std::string> path = folders.Find(absolute);
  if (!path) {
    found.path = absolute;
    // A folder on the way that may not be entered or read hides what it holds: that is said,
    // rather than that the file is not there.
    auto asked = std::make_unique<BookFile>(absolute);
    if (asked->Error() != 0 && asked->Error() != ENOENT && asked->Error() != ENOTDIR &&
        folders.Hold(NearestSeen(absolute))) {
      found.verdict = FoundFile::Verdict::Unreadable;
      found.opened = std::move(asked);
    }
    return found;
  }
  found.path = *path;
  found.spelling = SpellingOf(absolute, *path);
  if (!folders.Hold(*path)) {
    found.verdict = FoundFile::Verdict::Outside;
    return found;
  }
  found.opened = std::make_unique<BookFile>(*path);
  if (found.opened->Error() != 0 || !found.opened->IsOpen()) {
    found.verdict = FoundFile::Verdict::Unreadable;
  } else if (document && found.spelling == FoundFile::Spelling::Backslashes) {
    found.verdict = FoundFile::Verdict::ShownAtItsOwnAddress;
  } else {
    // Only a document could be an archive the web view would read itself, so only a
    // document request is worth reading the file's headers for.
    found.head = found.opened->Head(document ? kArchiveHeadSize : kSniffedSize);
    if (document ? IsWebArchive(*path, found.head) : HasWebArchiveName(*path))
      found.verdict = document ? FoundFile::Verdict::Archive : FoundFile::Verdict::ArchiveAsResource;
    else
      found.verdict = FoundFile::Verdict::File;
  }
  return found;
}
