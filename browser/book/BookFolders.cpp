/*
 * Keeps the folders a book may read in two lists under one lock: real paths, which decide access,
 * and the names as granted, which serve for lookup and display. Hold resolves symbolic links
 * first, so a link inside the book that leads out of it is refused.
 */
#include "BookFolders.h"

#include <glib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "DiskLookup.h"

namespace {

std::optional<std::string> RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

// The character after the folder's name must be a slash, or "/home/bookshop" would pass as inside
// "/home/book". `folder` must not be empty.
bool IsWithin(const std::string& path, const std::string& folder) {
  if (path.compare(0, folder.size(), folder) != 0) return false;
  return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace

void BookFolders::Grant(const std::string& folder) {
  g_autofree char* absolute = g_canonicalize_filename(folder.c_str(), nullptr);
  std::string asGranted = FindOnDisk(absolute).value_or(absolute);
  // A folder that does not resolve is still listed as granted, but adds nothing that Hold accepts.
  std::optional<std::string> real = RealPath(asGranted);
  std::lock_guard<std::mutex> locked(lock_);
  if (real && std::find(folders_.begin(), folders_.end(), *real) == folders_.end()) folders_.push_back(*real);
  if (std::find(granted_.begin(), granted_.end(), asGranted) == granted_.end()) granted_.push_back(asGranted);
}

bool BookFolders::Hold(const std::string& path) const {
  std::optional<std::string> real = RealPath(path);
  if (!real) return false;
  std::lock_guard<std::mutex> locked(lock_);
  return std::any_of(folders_.begin(), folders_.end(),
                     [&](const std::string& folder) { return IsWithin(*real, folder); });
}

std::string BookFolders::NameInBook(const std::string& path) const {
  std::lock_guard<std::mutex> locked(lock_);
  g_autofree char* canonical = g_canonicalize_filename(path.c_str(), "/");
  const std::string file = canonical;
  for (const std::vector<std::string>* folders : {&granted_, &folders_}) {
    for (const std::string& folder : *folders) {
      if (!IsWithin(file, folder) || file == folder) continue;
      g_autofree char* book = g_path_get_dirname(folder.c_str());
      // The book's own folder stays in the name: with "/home/u/Kitob" granted, start is 8 and
      // "/home/u/Kitob/File/a.html" gives "Kitob/File/a.html".
      size_t start = std::string_view(book) == "/" ? 1 : strlen(book) + 1;
      g_autofree char* name = g_filename_display_name(file.c_str() + start);
      return name;
    }
  }
  g_autofree char* name = g_filename_display_basename(file.c_str());
  return name;
}

std::optional<std::string> BookFolders::Find(const std::string& path) const {
  std::vector<std::string> granted;
  {
    // The list is copied and the lock let go before the search, because the callback's Hold takes
    // the same lock and would otherwise deadlock.
    std::lock_guard<std::mutex> locked(lock_);
    granted = granted_;
  }
  return FindBookFile(
      path, [this](const std::string& folder) { return Hold(folder); }, granted);
}
