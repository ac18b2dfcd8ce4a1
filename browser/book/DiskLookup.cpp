#include "DiskLookup.h"

#include <glib.h>

#include "FilePath.h"

namespace {

std::string Folded(const char* filename) {
  g_autofree char* utf8 = g_filename_to_utf8(filename, -1, nullptr, nullptr, nullptr);
  if (!utf8 || !*utf8) return {};
  g_autofree char* folded = g_utf8_casefold(utf8, -1);
  return folded;
}

std::optional<std::string> OnlyEntryNamedLike(const std::string& folder, const std::string& name) {
  std::string wanted = Folded(name.c_str());
  if (wanted.empty()) return std::nullopt;
  g_autoptr(GDir) dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  int matches = 0;
  while (const char* entry = g_dir_read_name(dir)) {
    if (Folded(entry) == wanted) {
      ++matches;
      found = entry;
    }
  }
  if (matches != 1) return std::nullopt;
  return found;
}

}  // namespace

std::optional<std::string> FindOnDisk(const std::string& path, const std::function<bool(const std::string&)>& mayRead) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  std::string found;
  for (const std::string& component : browser::SplitPath(path)) {
    if (component.empty()) continue;
    std::string exact = found + "/" + component;
    if (g_file_test(exact.c_str(), G_FILE_TEST_EXISTS)) {
      found = exact;
      continue;
    }
    std::string folder = found.empty() ? "/" : found;
    if (mayRead && !mayRead(folder)) return std::nullopt;
    std::optional<std::string> entry = OnlyEntryNamedLike(folder, component);
    if (!entry) return std::nullopt;
    found += "/" + *entry;
  }
  return found.empty() ? std::string("/") : found;
}

namespace {

// Each component that is not UTF-8, as windows-1251 reads it.
std::string ReadIn1251WhereNotUtf8(const std::string& path) {
  std::string read;
  bool first = true;
  for (std::string component : browser::SplitPath(path)) {
    if (!g_utf8_validate(component.c_str(), component.size(), nullptr)) {
      g_autofree char* utf8 =
          g_convert(component.c_str(), component.size(), "UTF-8", "WINDOWS-1251", nullptr, nullptr, nullptr);
      if (utf8) component = utf8;
    }
    read += (first ? "" : "/") + component;
    first = false;
  }
  return read;
}

}  // namespace

bool NamesFoldersWithBackslashes(const std::string& path) { return browser::LocalPath(path) != path; }

std::optional<std::string> SpeltWithin(const std::string& path, const std::string& folder) {
  std::vector<std::string> names = browser::SplitPath(path);
  const std::vector<std::string> folders = browser::SplitPath(folder);
  if (folders.size() > names.size()) return std::nullopt;
  for (size_t i = 0; i < folders.size(); ++i) {
    if (names[i] == folders[i]) continue;
    std::string folded = Folded(names[i].c_str());
    if (folded.empty() || folded != Folded(folders[i].c_str())) return std::nullopt;
  }
  std::string spelt = folder;
  for (size_t i = folders.size(); i < names.size(); ++i) spelt += "/" + names[i];
  return spelt;
}

std::optional<std::string> FindBookFile(const std::string& path, const std::function<bool(const std::string&)>& mayRead,
                                        const std::vector<std::string>& folders) {
  g_autofree char* canonical = g_canonicalize_filename(browser::LocalPath(path).c_str(), "/");
  std::string asked = canonical;
  for (const std::string& folder : folders) {
    if (std::optional<std::string> within = SpeltWithin(asked, folder)) {
      asked = *within;
      break;
    }
  }
  if (std::optional<std::string> found = FindOnDisk(asked, mayRead)) return found;
  std::string in1251 = ReadIn1251WhereNotUtf8(asked);
  if (in1251 == asked) return std::nullopt;
  return FindOnDisk(in1251, mayRead);
}
