#include "BookFonts.h"

#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BookFontSearch.h"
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

std::unique_ptr<BookFontSearch>& FontSearch() {
  static std::unique_ptr<BookFontSearch> search;
  return search;
}

// How long the web engine's start waits for the look for the book's fonts, which began with
// the program's; a look that takes longer is given up for the run.
constexpr std::chrono::milliseconds kFontsAwaited{1000};

// The book's fonts the look found in time, linked into the configuration's folder the first
// time the engine asks, before its web process starts and reads the configuration.
const std::vector<std::string>& LinkedBookFonts() {
  static const std::vector<std::string> linked = [] {
    std::vector<std::string> fonts;
    if (!FontSearch()) return fonts;
    for (const std::string& font : FontSearch()->Found(kFontsAwaited)) {
      const std::string link = FontsFolder() + "/book/" + std::to_string(fonts.size()) + font.substr(font.rfind('.'));
      if (symlink(font.c_str(), link.c_str()) == 0) fonts.push_back(font);
    }
    return fonts;
  }();
  return linked;
}

std::string Escaped(const std::string& text) {
  g_autofree char* escaped = g_markup_escape_text(text.c_str(), -1);
  return escaped;
}

// The book's fonts are given as links in a folder of the run folder's, not as the book's own
// folder, which the font configuration would read all through. The folder is named before
// the look for them has ended, so it is named whatever the look finds.
std::string Configuration(const std::string& fonts, const std::string& system) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
      "  <cachedir>" +
      Escaped(fonts + "/cache") + "</cachedir>\n  <dir>" + Escaped(fonts + "/book") + "</dir>\n";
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
  const std::string text = Configuration(fonts, system);
  if (!g_file_set_contents(file.c_str(), text.c_str(), static_cast<gssize>(text.size()), nullptr)) return;
  vcl::RunFolder::SetVariableForTheRun("FONTCONFIG_FILE", file);
  FontsFolder() = fonts;
  if (!bookFiles.empty())
    FontSearch() = std::make_unique<BookFontSearch>([bookFiles] { return FontFilesIn(bookFiles); });
}

void ShowBookFontsToTheSandbox(WebKitWebContext* context) {
  if (FontsFolder().empty()) return;
  webkit_web_context_add_path_to_sandbox(context, FontsFolder().c_str(), FALSE);
  for (const std::string& font : LinkedBookFonts()) webkit_web_context_add_path_to_sandbox(context, font.c_str(), TRUE);
}
