#include "running_program.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "wait.h"
#include "x_windows.h"

namespace window_test {

RunningProgram::RunningProgram(const BookFolder& book, const Surroundings& surroundings)
    : RunningProgram(std::vector<std::string>{book.executable().string()}, surroundings) {}

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const Surroundings& surroundings)
    : home_(folder_.Path() + "/home"), temp_(surroundings.temp_dir.value_or(folder_.Path() + "/tmp")) {
  // A Wayland client finds its compositor's socket in its runtime folder, and so does the web
  // process's sandbox, which passes the socket on by that name.
  const std::filesystem::path wayland_socket = surroundings.wayland_display.value_or("");
  runtime_dir_ =
      wayland_socket.empty() ? std::filesystem::path(folder_.Path() + "/runtime") : wayland_socket.parent_path();
  std::filesystem::create_directory(home_);
  std::filesystem::create_directories(temp_);
  if (wayland_socket.empty()) CreatePrivateFolder(runtime_dir_);

  std::vector<std::string> environment = {
      "HOME=" + home_.string(),      "TMPDIR=" + temp_.string(),      "MESA_SHADER_CACHE_DISABLE=true",
      "LANG=" + surroundings.locale, "LC_ALL=" + surroundings.locale,
  };
  if (surroundings.runtime_dir) environment.push_back("XDG_RUNTIME_DIR=" + runtime_dir_.string());
  environment.insert(environment.end(), surroundings.environment.begin(), surroundings.environment.end());
  if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  if (surroundings.display) environment.push_back("DISPLAY=" + *surroundings.display);
  if (!wayland_socket.empty()) {
    environment.push_back("WAYLAND_DISPLAY=" + wayland_socket.filename().string());
    environment.push_back("GDK_BACKEND=wayland");
  }
  if (surroundings.bus_address) {
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + *surroundings.bus_address);
  }
  process_ =
      std::make_unique<ChildProcess>(SpawnOptions{.argv = argv,
                                                  .environment = environment,
                                                  .stdout_file = folder_.Path() + "/stdout.txt",
                                                  .stderr_file = folder_.Path() + "/stderr.txt"});
}

std::optional<Window> RunningProgram::WaitForWindow(Display* display,
                                                    std::chrono::milliseconds timeout) {
  std::optional<Window> window;
  WaitUntil(
      [&] {
        window = ClientOfProcess(display, pid());
        // An exit ends the wait too, so a program that fails at once does not cost the full
        // timeout. The result is then nullopt, just as when time runs out.
        return window || process_->WaitForExit(std::chrono::milliseconds(0));
      },
      timeout);
  return window;
}

namespace {

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

namespace {

// The D-Bus proxy of a web process's sandbox writes to the program's stderr, and says this when
// a web process goes while still connecting through it. The program's own end no longer makes
// that happen (it waits for its web processes), but a web process the engine starts of its own
// accord is still, now and then, gone mid-connection while the program runs on (seen once in a
// whole run of the suite, on a page that asked for nothing): the engine's word, not the program's.
bool IsTheSandboxProxysGoodbye(const std::string& line) {
  return line.find("Error writing credentials to socket") != std::string::npos;
}

}  // namespace

std::string RunningProgram::ErrorOutput() const {
  std::istringstream said(Contents(folder_.Path() + "/stderr.txt"));
  std::string kept, line, blank;
  while (std::getline(said, line)) {
    // GLib puts a blank line before each warning it writes.
    if (line.empty()) {
      kept += blank;
      blank = "\n";
      continue;
    }
    if (!IsTheSandboxProxysGoodbye(line)) kept += blank + line + "\n";
    blank.clear();
  }
  return kept + blank;
}

std::string RunningProgram::Output() const { return Contents(folder_.Path() + "/stdout.txt"); }

std::vector<std::string> RunFoldersIn(const std::filesystem::path& temp) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(temp))
    if (entry.path().filename().string().rfind("kitob-", 0) == 0) found.push_back(entry.path().string());
  return found;
}

}  // namespace window_test
