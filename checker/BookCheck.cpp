/*
 * Settles which folder is the book and which is its File, then hands both to one BookWalk whose
 * Run yields the report. The given folder is first searched for a File folder, and only failing
 * that is it tried as being File itself. Input that fits neither gets a single-finding report with
 * isBook false.
 */
#include "BookCheck.h"

#include <glib.h>

#include "BookWalk.h"
#include "CheckMessages.h"
#include "DiskLookup.h"
#include "SafeFiles.h"

namespace {

Report NotABook(const Said& said) {
  Report report;
  report.isBook = false;
  report.findings.push_back({Severity::Error, "not-a-book", {}, {}, 0, said.sentence, said.detail});
  return report;
}

bool NamedFile(const std::string& path) {
  g_autofree char* name = g_path_get_basename(path.c_str());
  return g_ascii_strcasecmp(name, "File") == 0;
}

}  // namespace

Report CheckBook(const std::string& folder) {
  g_autofree char* absolute = g_canonicalize_filename(folder.c_str(), nullptr);
  g_autofree char* shown = g_filename_display_name(folder.c_str());
  std::optional<std::string> found = FindOnDisk(absolute);
  if (!found || KindOf(*found) != FileKind::Folder) return NotABook(says::NotAFolder(shown));
  // The viewer's File\Index.html finds its folder in any letter case.
  std::optional<std::string> files = FindOnDisk(*found + "/File");
  if (files && KindOf(*files) == FileKind::Folder) return BookWalk(*found, *files).Run();
  if (NamedFile(*found)) {
    // Given /books/A/file, the walk gets /books/A as the book and /books/A/file as its files.
    g_autofree char* book = g_path_get_dirname(found->c_str());
    return BookWalk(book, *found).Run();
  }
  return NotABook(says::NoFileFolder(shown));
}
