#include "BookFonts.h"

#include <dirent.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RunFolder.h"

namespace {

// The names the Cyrillic editions of the common faces were installed under, and the face each
// is; the system's configuration then finds that face's stand-in.
constexpr std::pair<const char*, const char*> kCyrillicNames[] = {
    {"Times New Roman Cyr", "Times New Roman"},
    {"Arial Cyr", "Arial"},
    {"Courier New Cyr", "Courier New"},
};

std::string& FontsFolder() {
  static std::string folder;
  return folder;
}

// The book's own font files, each known to be a regular file inside File.
std::vector<std::string>& BookFontFiles() {
  static std::vector<std::string> files;
  return files;
}

bool IsFontName(const char* name) {
  for (const char* ending : {".ttf", ".otf", ".ttc"})
    if (g_str_has_suffix(name, ending)) return true;
  g_autofree char* lower = g_ascii_strdown(name, -1);
  for (const char* ending : {".ttf", ".otf", ".ttc"})
    if (g_str_has_suffix(lower, ending)) return true;
  return false;
}

// The font files in `folder` and the folders below it, so far as `left` entries allow; links
// are not followed, and nothing but a regular file is taken, so that a pipe or a link out of
// the book is never read. What an entry is comes with its name where the file system says it,
// so that no other file of the book is looked at.
void FindFonts(const std::string& folder, int& left, std::vector<std::string>& found) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const struct dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
    if (--left < 0) break;
    const std::string path = folder + "/" + name;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      GStatBuf status;
      if (g_lstat(path.c_str(), &status) != 0) continue;
      type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR)
      FindFonts(path, left, found);
    else if (type == DT_REG && IsFontName(name))
      found.push_back(path);
  }
  closedir(dir);
}

// The book's font files, looked for on a thread of their own: a medium that does not answer
// within a moment keeps the window from opening no longer, and the pages get the system's fonts.
std::vector<std::string> FontsOnTheMedium(const std::string& bookFiles) {
  constexpr int kEntriesLookedAt = 20000;
  constexpr auto kMediumAnswers = std::chrono::seconds(2);
  struct Search {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::vector<std::string> found;
  };
  auto search = std::make_shared<Search>();
  std::thread([search, bookFiles] {
    int left = kEntriesLookedAt;
    std::vector<std::string> found;
    FindFonts(bookFiles, left, found);
    std::lock_guard<std::mutex> locked(search->lock);
    search->found = std::move(found);
    search->finished = true;
    search->done.notify_one();
  }).detach();
  std::unique_lock<std::mutex> locked(search->lock);
  if (!search->done.wait_for(locked, kMediumAnswers, [&] { return search->finished; })) return {};
  return std::move(search->found);
}

std::string Escaped(const std::string& text) {
  g_autofree char* escaped = g_markup_escape_text(text.c_str(), -1);
  return escaped;
}

// The book's fonts are given as links in a folder of the run folder's, not as the book's own
// folder, which the font configuration would read all through.
std::string Configuration(const std::string& fonts, bool bookHasFonts, const std::string& system) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
      "  <cachedir>" +
      Escaped(fonts + "/cache") + "</cachedir>\n";
  if (bookHasFonts) text += "  <dir>" + Escaped(fonts + "/book") + "</dir>\n";
  for (auto [cyrillic, face] : kCyrillicNames)
    text += std::string("  <match target=\"pattern\"><test name=\"family\"><string>") + cyrillic +
            "</string></test><edit name=\"family\" mode=\"assign\" binding=\"same\"><string>" + face +
            "</string></edit></match>\n";
  return text + "  <include>" + Escaped(system) + "</include>\n</fontconfig>\n";
}

}  // namespace

void ConfigureBookFonts(const std::string& runFolder, const std::string& bookFiles) {
  const std::string fonts = runFolder + "/fonts";
  const std::string file = fonts + "/fonts.conf";
  // The configuration the session would have used, which ours adds to; without it, or without
  // ours, the pages keep the system's fonts, as they would on any machine.
  const char* session = g_getenv("FONTCONFIG_FILE");
  const std::string system = session && *session ? session : "/etc/fonts/fonts.conf";
  if (!g_file_test(system.c_str(), G_FILE_TEST_IS_REGULAR)) return;
  if (g_mkdir_with_parents((fonts + "/book").c_str(), 0700) != 0) return;
  std::vector<std::string> found = bookFiles.empty() ? std::vector<std::string>() : FontsOnTheMedium(bookFiles);
  for (size_t i = 0; i < found.size(); ++i) {
    const std::string link = fonts + "/book/" + std::to_string(i) + found[i].substr(found[i].rfind('.'));
    if (symlink(found[i].c_str(), link.c_str()) == 0) BookFontFiles().push_back(found[i]);
  }
  const std::string text = Configuration(fonts, !BookFontFiles().empty(), system);
  if (!g_file_set_contents(file.c_str(), text.c_str(), static_cast<gssize>(text.size()), nullptr)) return;
  vcl::RunFolder::SetVariableForTheRun("FONTCONFIG_FILE", file);
  FontsFolder() = fonts;
}

void ShowBookFontsToTheSandbox(WebKitWebContext* context) {
  if (!FontsFolder().empty()) webkit_web_context_add_path_to_sandbox(context, FontsFolder().c_str(), FALSE);
  for (const std::string& font : BookFontFiles()) webkit_web_context_add_path_to_sandbox(context, font.c_str(), TRUE);
}
