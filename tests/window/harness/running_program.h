// The program under test, started from a laid-out book with a controlled environment.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "book_folder.h"
#include "child_process.h"

namespace window_test {

struct Surroundings {
  std::optional<std::string> display;      // nullopt: DISPLAY is not set
  std::optional<std::string> bus_address;  // nullopt: no session bus
  bool runtime_dir = true;                 // false: XDG_RUNTIME_DIR is not set
  std::string locale = "C.UTF-8";          // LANG and LC_ALL
  // A compositor's socket, by its full path: GTK draws there rather than on X, and the
  // program shares the compositor's runtime folder.
  std::optional<std::string> wayland_display = std::nullopt;
  std::vector<std::string> environment = {};  // more NAME=value, such as where the desktop's files are
  // TMPDIR, for runs that must share one; nullopt: a fresh empty folder of the run's own.
  std::optional<std::filesystem::path> temp_dir = std::nullopt;
};

class RunningProgram {
 public:
  // Besides what surroundings give, the program sees only PATH, a fresh empty HOME and TMPDIR
  // and (unless told otherwise) a private XDG_RUNTIME_DIR, so nothing of the caller's desktop
  // leaks in, and whatever the program writes is seen.
  RunningProgram(const BookFolder& book, const Surroundings& surroundings);
  // The same environment for any command line: argv[0] is the program, looked up in PATH
  // unless it holds a slash.
  RunningProgram(const std::vector<std::string>& argv, const Surroundings& surroundings);

  pid_t pid() const { return process_->pid(); }
  const std::filesystem::path& home() const { return home_; }
  const std::filesystem::path& temp() const { return temp_; }
  const std::filesystem::path& runtime_dir() const { return runtime_dir_; }
  std::optional<Window> WaitForWindow(Display* display, std::chrono::milliseconds timeout);
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) {
    return process_->WaitForExit(timeout);
  }
  std::string ErrorOutput() const;
  std::string Output() const;  // what it wrote to stdout

 private:
  TempFolder folder_{"run"};
  std::filesystem::path home_;
  std::filesystem::path temp_;
  std::filesystem::path runtime_dir_;
  std::unique_ptr<ChildProcess> process_;
};

// The run folders programs made in a temp folder (kitob-XXXXXX), by their full paths.
std::vector<std::string> RunFoldersIn(const std::filesystem::path& temp);

}  // namespace window_test
