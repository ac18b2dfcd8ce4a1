#include "weston_session.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "wait.h"
#include "x_session.h"

namespace window_test {
namespace {

constexpr std::chrono::milliseconds kStartTimeout{20000};
// Bounds one shot. WaitUntil looks at the clock only between tries, so a try begun 19 s into the
// start can run on to 29 s.
constexpr std::chrono::milliseconds kScreenshotTimeout{10000};
constexpr const char* kSocketName = "wayland-kitob";

}  // namespace

// Members are built in the order of their declaration, so folder_ is there for runtime_dir_, and
// that for socket_. weston_ comes last and is therefore destroyed first, before the folder it
// works in.
WestonSession::WestonSession() : runtime_dir_(folder_.Path() + "/runtime"), socket_(runtime_dir_ + "/" + kSocketName) {
  CreatePrivateFolder(runtime_dir_);
  std::filesystem::create_directory(folder_.Path() + "/home");
  // The pixman renderer draws into memory that the screenshooter can read, which the debug
  // switch lets any client of this private compositor use; no idle time, so the screen never
  // blanks under a slow test.
  weston_ = std::make_unique<ChildProcess>(SpawnOptions{
      .argv = {"weston", "--backend=headless-backend.so", "--use-pixman", "--debug", "--idle-time=0",
               "--width=" + std::to_string(kScreenWidth), "--height=" + std::to_string(kScreenHeight),
               std::string("--socket=") + kSocketName},
      .environment = {"XDG_RUNTIME_DIR=" + runtime_dir_, "HOME=" + folder_.Path() + "/home", "PATH=/usr/bin:/bin"},
      .stdout_file = folder_.Path() + "/weston.log",
      .stderr_file = folder_.Path() + "/weston.err"});
  // The desktop shell's panel is drawn once the shell is up: until then a screenshot fails.
  if (!WaitUntil([&] { return std::filesystem::exists(socket_) && Screenshot(); }, kStartTimeout))
    throw std::runtime_error("weston did not come up; it said:\n" + Log());
}

std::optional<Image> WestonSession::Screenshot() const {
  TempFolder shots("weston-shot");
  ChildProcess shooter(SpawnOptions{.argv = {"weston-screenshooter"},
                                    .environment = {"XDG_RUNTIME_DIR=" + runtime_dir_, "WAYLAND_DISPLAY=" + socket_},
                                    .working_directory = shots.Path()});
  if (shooter.WaitForExit(kScreenshotTimeout) != 0) return std::nullopt;
  for (const auto& entry : std::filesystem::directory_iterator(shots.Path()))
    if (std::optional<Image> picture = Image::Load(entry.path())) return picture;
  return std::nullopt;
}

std::string WestonSession::Log() const {
  std::ostringstream text;
  for (const char* name : {"/weston.log", "/weston.err"}) text << std::ifstream(folder_.Path() + name).rdbuf();
  return text.str();
}

}  // namespace window_test
