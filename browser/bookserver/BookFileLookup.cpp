/*
 * Finds the file that an asked name stands for and decides how it is to be answered. The checks
 * run from the most basic to the most specific, and the first that applies gives the verdict.
 * Later checks use the path as found on disk, not as asked.
 */
#include "BookFileLookup.h"

#include <glib.h>

#include "DiskLookup.h"
#include "WebArchive.h"

namespace {

BookFile::Spelling SpellingOf(const std::string& asked, const std::string& found) {
  // Backslashes are tested first, so a name that also differs in letter case still counts as
  // Backslashes. Windows1251 is what remains when FindOnDisk does not find the asked name.
  if (NamesFoldersWithBackslashes(asked)) return BookFile::Spelling::Backslashes;
  if (found == asked) return BookFile::Spelling::AsWritten;
  return FindOnDisk(asked) ? BookFile::Spelling::LetterCase : BookFile::Spelling::Windows1251;
}

}  // namespace

BookFile LookUpBookFile(const std::string& file, const BookFolders& folders, bool document) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  std::optional<std::string> found = FindBookFile(absolute);
  if (!found) return {BookFile::Verdict::Missing, absolute};
  const BookFile::Spelling spelling = SpellingOf(absolute, *found);
  // Judged before the folder and archive checks, so nothing more is learned about a file outside
  // the book.
  if (!folders.Hold(*found)) return {BookFile::Verdict::Outside, *found, spelling};
  if (g_file_test(found->c_str(), G_FILE_TEST_IS_DIR)) return {BookFile::Verdict::Folder, *found, spelling};
  // Comes before the archive check: an archive named with backslashes is first sent on to its own
  // address. A resource is not sent on.
  if (document && spelling == BookFile::Spelling::Backslashes)
    return {BookFile::Verdict::ShownAtItsOwnAddress, *found, spelling};
  // Only a document could be an archive the web view would read itself, so only a document
  // request is worth reading the file's headers for.
  if (document ? IsWebArchiveFile(*found) : HasWebArchiveName(*found))
    return {document ? BookFile::Verdict::Archive : BookFile::Verdict::ArchiveAsResource, *found, spelling};
  return {BookFile::Verdict::File, *found, spelling};
}
