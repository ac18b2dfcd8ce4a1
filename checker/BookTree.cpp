// What lies in File itself, found by listing it without following or opening anything:
// special files, links out of it, names a medium would change, pages nothing leads to.

#include <glib.h>
#include <sys/stat.h>

#include <map>

#include "BookFindings.h"
#include "FileTypes.h"
#include "PartTypes.h"
#include "PortableNames.h"
#include "SafeFiles.h"

namespace {

// Named as a page: by the type its name gives it, as the server types it, or as an archive.
bool HasPageName(const std::string& name) {
  return IsHtmlType(MimeTypeOf(name.c_str(), {})) || HasWebArchiveName(name);
}

// The name is made valid UTF-8 first, as g_utf8_casefold requires. "Page.htm" and "page.htm" both
// fold to "page.htm".
std::string Folded(const std::string& name) {
  g_autofree char* utf8 = g_filename_display_name(name.c_str());
  g_autofree char* folded = g_utf8_casefold(utf8, -1);
  return folded;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
  return out;
}

}  // namespace

void BookFindings::CheckTree(const std::string& folder) {
  g_autoptr(GDir) dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) return;
  // Made afresh for each folder, because names clash only with others in the same one.
  std::map<std::string, std::string> byFolded;
  while (const char* entry = g_dir_read_name(dir)) {
    const std::string name = entry, path = folder + "/" + name;
    struct stat info;
    // Looks at a link itself and not at its target, so a link to a folder is not descended into
    // and cannot send the recursion round in circles.
    if (lstat(path.c_str(), &info) != 0) continue;
    // The first name listed stays in the map, so every later one that folds alike is reported
    // against it.
    auto [same, added] = byFolded.emplace(Folded(name), name);
    if (!added)
      Add(Severity::Warning, "names-differ-by-case", {path},
          says::NamesDifferByCase(Shown(folder + "/" + same->second)));
    CheckEntry(path, name, info.st_mode);
    if (S_ISDIR(info.st_mode)) CheckTree(path);
  }
}

void BookFindings::CheckEntry(const std::string& path, const std::string& name, unsigned mode) {
  std::vector<std::string> problems = PortableNameProblems(name);
  // Does not return: a badly named entry may also be a special file or a faulty link.
  if (!problems.empty()) Add(Severity::Warning, "name-not-portable", {path}, says::NameNotPortable(Joined(problems)));
  if (std::string kind = SpecialKind(mode); !kind.empty())
    return Add(Severity::Error, "special-file", {path}, says::SpecialFile(kind));
  if (!S_ISLNK(mode)) return;
  g_autofree char* target = g_file_read_link(path.c_str(), nullptr);
  const std::string shown = target ? target : "?";
  // Asked first, so that a link to nothing is reported as dangling whether or not it also points
  // out of File.
  if (KindOf(path) == FileKind::Missing)
    return Add(Severity::Error, "dangling-link", {path}, says::DanglingLink(shown));
  if (!folders_->Hold(path)) Add(Severity::Error, "link-out-of-file", {path}, says::LinkOutOfFile(shown));
}

// Paths are compared letter by letter with those in shownPages_, so both must be built from the
// same spelling of File. Links are neither followed nor reported here, only regular files with a
// page's name.
void BookFindings::CheckUnreachable(const std::string& folder) {
  g_autoptr(GDir) dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) return;
  while (const char* entry = g_dir_read_name(dir)) {
    const std::string path = folder + "/" + entry;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode))
      CheckUnreachable(path);
    else if (S_ISREG(info.st_mode) && HasPageName(entry) && !shownPages_.count(path))
      Add(Severity::Note, "unreachable", {path}, says::Unreachable());
  }
}
