#include "DiskLookup.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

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

// The name without the dots and blanks a DOS tool or a CD left after it ("bob1.html.").
std::string WithoutTrailingDots(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

std::pair<std::string, std::string> StemAndExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// The name as a CD of the ISO 9660 kind cut it: eight letters, a dot and three ("Bobbirinchi.html"
// is "BOBBIRIN.HTM"), and without the version a CD may show after it (";1").
std::string CutForCd(const std::string& name) {
  auto [stem, extension] = StemAndExtension(name);
  return stem.substr(0, 8) + (extension.empty() ? "" : "." + extension.substr(0, 3));
}
std::string WithoutVersion(const std::string& name) {
  const size_t semicolon = name.rfind(';');
  return semicolon != std::string::npos && semicolon + 1 < name.size() &&
                 name.find_first_not_of("0123456789", semicolon + 1) == std::string::npos
             ? name.substr(0, semicolon)
             : name;
}

// A DOS short name, "BOBBIR~1.HTM": the first letters of the long name, its number among
// those that share them, and the first three letters of its extension.
struct ShortName {
  std::string start;      // folded
  std::string extension;  // folded
  int number;
};
std::optional<ShortName> ShortNameOf(const std::string& name) {
  auto [stem, extension] = StemAndExtension(name);
  const size_t tilde = stem.rfind('~');
  if (tilde == std::string::npos || tilde == 0 || tilde > 6 || tilde + 1 == stem.size() ||
      stem.find_first_not_of("0123456789", tilde + 1) != std::string::npos || extension.size() > 3)
    return std::nullopt;
  return ShortName{Folded(stem.substr(0, tilde).c_str()), Folded(extension.c_str()),
                   std::atoi(stem.c_str() + tilde + 1)};
}
// The long name's letters as DOS kept them for its short name: no blanks or dots.
std::string DosLetters(const std::string& stem) {
  std::string kept;
  for (char c : stem)
    if (c != ' ' && c != '.') kept += c;
  return Folded(kept.c_str());
}

// The one entry of `folder` that `name` stands for as a DOS tool or a CD left names: without
// its trailing dots, cut as the CD cut it, or as its short name. Several of the same standing,
// but for a short name's number, are nothing.
std::optional<std::string> EntryByOldName(const std::string& folder, const std::string& name) {
  const std::string bare = Folded(WithoutTrailingDots(name).c_str());
  const std::string cut = Folded(CutForCd(WithoutTrailingDots(name)).c_str());
  const std::optional<ShortName> alias = ShortNameOf(name);
  g_autoptr(GDir) dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir || (bare.empty() && !alias)) return std::nullopt;
  auto [askedStem, askedExtension] = StemAndExtension(WithoutTrailingDots(name));
  const std::string askedLetters = DosLetters(askedStem), askedFolded = Folded(askedExtension.c_str());
  std::vector<std::string> same, cutAlike, aliased, shortOnDisk;
  while (const char* entry = g_dir_read_name(dir)) {
    const std::string folded = Folded(WithoutVersion(entry).c_str());
    if (folded.empty()) continue;
    if (folded == bare || Folded(WithoutTrailingDots(entry).c_str()) == bare) same.push_back(entry);
    if (folded == cut) cutAlike.push_back(entry);
    if (alias) {
      auto [stem, extension] = StemAndExtension(entry);
      if (DosLetters(stem).starts_with(alias->start) && Folded(extension.c_str()).starts_with(alias->extension) &&
          (alias->extension.empty() == extension.empty()))
        aliased.push_back(entry);
    }
    // The other way round: the short name on disk, the long one in the page.
    if (std::optional<ShortName> onDisk = ShortNameOf(entry);
        onDisk && !askedLetters.empty() && askedLetters.starts_with(onDisk->start) &&
        askedFolded.starts_with(onDisk->extension) && onDisk->extension.empty() == askedFolded.empty())
      shortOnDisk.push_back(entry);
  }
  if (same.size() == 1) return same.front();
  if (same.empty() && cutAlike.size() == 1) return cutAlike.front();
  if (same.empty() && cutAlike.empty() && !aliased.empty()) {
    // The tools numbered the names that share their first letters as they wrote them; the
    // order of their names is the nearest that can be known of it now.
    std::sort(aliased.begin(), aliased.end());
    if (aliased.size() == 1) return aliased.front();
    if (alias->number >= 1 && static_cast<size_t>(alias->number) <= aliased.size()) return aliased[alias->number - 1];
  }
  // Which of several short names on disk stands for the long one cannot be known.
  if (same.empty() && cutAlike.empty() && aliased.empty() && shortOnDisk.size() == 1) return shortOnDisk.front();
  return std::nullopt;
}

std::optional<std::string> Find(const std::string& path, const std::function<bool(const std::string&)>& mayRead,
                                bool oldNames) {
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
    if (!entry && oldNames) entry = EntryByOldName(folder, component);
    if (!entry) return std::nullopt;
    found += "/" + *entry;
  }
  return found.empty() ? std::string("/") : found;
}

}  // namespace

std::optional<std::string> FindOnDisk(const std::string& path, const std::function<bool(const std::string&)>& mayRead) {
  return Find(path, mayRead, false);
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
  if (in1251 != asked)
    if (std::optional<std::string> found = FindOnDisk(in1251, mayRead)) return found;
  return Find(in1251, mayRead, true);
}
