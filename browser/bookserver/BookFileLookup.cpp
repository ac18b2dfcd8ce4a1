#include "BookFileLookup.h"

#include <glib.h>

#include "DiskLookup.h"
#include "WebArchive.h"

BookFile LookUpBookFile(const std::string& file, const BookFolders& folders, bool document) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  std::optional<std::string> found = FindOnDisk(absolute);
  if (!found) return {BookFile::Verdict::Missing, absolute};
  if (!folders.Hold(*found)) return {BookFile::Verdict::Outside, *found};
  if (g_file_test(found->c_str(), G_FILE_TEST_IS_DIR)) return {BookFile::Verdict::Folder, *found};
  // Only a document could be an archive the web view would read itself, so only a document
  // request is worth reading the file's headers for.
  if (document ? IsWebArchiveFile(*found) : HasWebArchiveName(*found))
    return {document ? BookFile::Verdict::Archive : BookFile::Verdict::ArchiveAsResource, *found};
  return {BookFile::Verdict::File, *found};
}
