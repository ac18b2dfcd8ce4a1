#include "sway_session.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "wait.h"
#include "x_session.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kStartTimeout{20000};
constexpr std::chrono::milliseconds kScreenshotTimeout{10000};

// sway refuses to run as root, which the tests may be: then it runs as nobody, in folders of
// nobody's, and the test's programs, root's, reach its socket all the same.
std::vector<std::string> AsUnprivileged(std::vector<std::string> argv, const std::vector<fs::path>& folders) {
  if (getuid() != 0) return argv;
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) throw std::runtime_error("sway will not run as root, and there is no user nobody");
  for (const fs::path& folder : folders)
    if (chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
      throw std::runtime_error("cannot give " + folder.string() + " to nobody");
  std::vector<std::string> unprivileged = {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                                           "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups"};
  unprivileged.insert(unprivileged.end(), argv.begin(), argv.end());
  return unprivileged;
}

// The socket sway names for itself in its runtime folder.
std::string SocketIn(const fs::path& runtime_dir) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(runtime_dir, error))
    if (entry.is_socket(error) && entry.path().filename().string().starts_with("wayland-"))
      return entry.path().string();
  return "";
}

}  // namespace

SwaySession::SwaySession() : runtime_dir_(folder_.Path() + "/runtime") {
  CreatePrivateFolder(runtime_dir_);
  const fs::path home = folder_.Path() + "/home";
  fs::create_directory(home);
  // Others pass through the session's folder to the runtime folder, which is nobody's alone.
  fs::permissions(folder_.Path(), fs::perms::others_exec, fs::perm_options::add);
  // No bar, no background program, no keys: the screen is the windows' alone.
  const std::string config = folder_.Write(
      "config", "output * resolution " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "\n");
  fs::permissions(config, fs::perms::others_read, fs::perm_options::add);
  sway_ = std::make_unique<ChildProcess>(
      SpawnOptions{.argv = AsUnprivileged({"sway", "--config", config}, {runtime_dir_, home}),
                   .environment = {"XDG_RUNTIME_DIR=" + runtime_dir_, "HOME=" + home.string(), "PATH=/usr/bin:/bin",
                                   "WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"},
                   .stdout_file = folder_.Path() + "/sway.log",
                   .stderr_file = folder_.Path() + "/sway.err"});
  if (!WaitUntil([&] { return !(socket_ = SocketIn(runtime_dir_)).empty() && Screenshot(); }, kStartTimeout))
    throw std::runtime_error("sway did not come up; it said:\n" + Log());
}

std::optional<Image> SwaySession::Screenshot() const {
  TempFolder shots("sway-shot");
  const std::string shot = shots.Path() + "/screen.png";
  ChildProcess grim(SpawnOptions{.argv = {"grim", shot},
                                 .environment = {"XDG_RUNTIME_DIR=" + runtime_dir_, "WAYLAND_DISPLAY=" + socket_}});
  if (grim.WaitForExit(kScreenshotTimeout) != 0) return std::nullopt;
  return Image::Load(shot);
}

std::string SwaySession::Log() const {
  std::ostringstream text;
  for (const char* name : {"/sway.log", "/sway.err"}) text << std::ifstream(folder_.Path() + name).rdbuf();
  return text.str();
}

}  // namespace window_test
