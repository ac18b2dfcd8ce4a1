#include "programs.h"

#include <glib.h>
#include <unistd.h>

namespace bench {
namespace {

// The path must be absolute: g_filename_to_uri gives null for a relative one, and a std::string
// cannot be made from null.
std::string UriOf(const std::filesystem::path& file) {
  g_autofree gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  return uri;
}

std::string ChromiumPath() {
  g_autofree gchar* path = g_find_program_in_path("chromium");
  return path ? path : "";
}

}  // namespace

std::vector<Program> ProgramsToCompare(const BenchBook& book, const std::filesystem::path& floor_window) {
  const std::string viewer = book.folder.executable();
  const std::string folder = book.folder.folder();
  const std::string start = UriOf(book.index_page);
  const std::string floor = floor_window;
  std::vector<Program> programs = {
      {kViewerName, true, [viewer](const auto&) { return std::vector<std::string>{viewer}; }},
      {kFloorName, false, [floor, start](const auto&) { return std::vector<std::string>{floor, start}; }},
      {"floor, engine defaults", false,
       [floor, start](const auto&) { return std::vector<std::string>{floor, "--engine-defaults", start}; }},
  };
  // The same book named to the viewer; its archive figures are the viewer's own, measured once.
  const auto named = [viewer, folder](const auto&) { return std::vector<std::string>{viewer, folder}; };
  programs.insert(programs.begin() + 1, Program{kViewerOnFolderName, false, named});
  if (const std::string chromium = ChromiumPath(); !chromium.empty()) {
    programs.push_back({"chromium --app", false, [chromium, start](const std::filesystem::path& scratch) {
                          std::vector<std::string> command = {
                              chromium, "--no-first-run", "--disable-background-networking",
                              "--disable-component-update", "--disable-sync", "--no-default-browser-check",
                              "--user-data-dir=" + (scratch / "profile").string(), "--start-maximized",
                              "--app=" + start};
                          // Its sandbox refuses to start as root; --test-type keeps the warning bar
                          // about that off the page, which would push the page down.
                          if (geteuid() == 0) command.insert(command.end(), {"--no-sandbox", "--test-type"});
                          return command;
                        }});
  }
  return programs;
}

}  // namespace bench
