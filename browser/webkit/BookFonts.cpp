#include "BookFonts.h"

#include <glib/gstdio.h>

#include <utility>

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

std::string& BookFolder() {
  static std::string folder;
  return folder;
}

std::string Escaped(const std::string& text) {
  g_autofree char* escaped = g_markup_escape_text(text.c_str(), -1);
  return escaped;
}

std::string Configuration(const std::string& fonts, const std::string& bookFiles) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
      "  <cachedir>" +
      Escaped(fonts + "/cache") + "</cachedir>\n";
  if (!bookFiles.empty()) text += "  <dir>" + Escaped(bookFiles) + "</dir>\n";
  for (auto [cyrillic, face] : kCyrillicNames)
    text += std::string("  <match target=\"pattern\"><test name=\"family\"><string>") + cyrillic +
            "</string></test><edit name=\"family\" mode=\"assign\" binding=\"same\"><string>" + face +
            "</string></edit></match>\n";
  return text + "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n";
}

}  // namespace

void ConfigureBookFonts(const std::string& runFolder, const std::string& bookFiles) {
  const std::string fonts = runFolder + "/fonts";
  const std::string file = fonts + "/fonts.conf";
  const std::string text = Configuration(fonts, bookFiles);
  // Without it the pages keep the system's fonts, as they would on any machine.
  if (g_mkdir_with_parents(fonts.c_str(), 0700) != 0 ||
      !g_file_set_contents(file.c_str(), text.c_str(), static_cast<gssize>(text.size()), nullptr))
    return;
  g_setenv("FONTCONFIG_FILE", file.c_str(), TRUE);
  FontsFolder() = fonts;
  BookFolder() = bookFiles;
}

void ShowBookFontsToTheSandbox(WebKitWebContext* context) {
  if (!FontsFolder().empty()) webkit_web_context_add_path_to_sandbox(context, FontsFolder().c_str(), FALSE);
  if (!BookFolder().empty()) webkit_web_context_add_path_to_sandbox(context, BookFolder().c_str(), TRUE);
}
