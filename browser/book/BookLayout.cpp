/*
 * Resolves a path to the book it belongs to. The path is first made absolute and respelt as on
 * disk; a folder is then searched for File within it or taken as File itself, while a regular file
 * is traced up through its parents. Whatever fails carries a verdict and the place looked at.
 */
#include "BookLayout.h"

#include <glib.h>

#include <optional>

#include "DiskLookup.h"

namespace book {

namespace {

bool IsFolder(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_IS_DIR); }

bool NamedFile(const std::string& path) {
  g_autofree char* name = g_path_get_basename(path.c_str());
  return g_ascii_strcasecmp(name, kFilesFolder) == 0;
}

std::string Parent(const std::string& path) {
  g_autofree char* parent = g_path_get_dirname(path.c_str());
  return parent;
}

// Braced initialisers run left to right, so Parent reads `files` before it is moved from.
BookLayout BookOf(std::string files) { return {BookLayout::Verdict::Book, Parent(files), std::move(files)}; }

BookLayout FromFolder(const std::string& folder) {
  // A folder holding File is a book even when it is itself named File.
  std::optional<std::string> files = FindOnDisk(folder + "/" + kFilesFolder);
  if (files && IsFolder(*files)) return {BookLayout::Verdict::Book, folder, *files};
  if (NamedFile(folder)) return BookOf(folder);
  return {BookLayout::Verdict::NoFileFolder, folder, {}};
}

// A page given by itself belongs to the book whose File holds it, however deep.
BookLayout FromPage(const std::string& page) {
  // Needs an absolute path: a relative one would climb to "." and stay there, never reaching "/".
  for (std::string folder = Parent(page); folder != "/"; folder = Parent(folder))
    if (NamedFile(folder)) return BookOf(folder);
  return {BookLayout::Verdict::PageOutsideFile, page, {}};
}

}  // namespace

BookLayout FindBook(const std::string& path) {
  // Made absolute, an empty path would become the current folder.
  if (path.empty()) return {BookLayout::Verdict::NoSuchFolder, {}, {}};
  g_autofree char* absolute = g_canonicalize_filename(path.c_str(), nullptr);
  std::optional<std::string> found = FindOnDisk(absolute);
  if (found && IsFolder(*found)) return FromFolder(*found);
  if (found && g_file_test(found->c_str(), G_FILE_TEST_IS_REGULAR)) return FromPage(*found);
  return {BookLayout::Verdict::NoSuchFolder, found.value_or(absolute), {}};
}

}  // namespace book
