/*
 * Brings up a private desktop for window tests and takes it down again. The constructor starts
 * Xvfb, then the bus, then openbox, because the later parts are given what the earlier ones
 * reported: the display name, then the bus address. Xvfb and the bus report theirs as one line on
 * a pipe, read by ReadLine; openbox reports nothing, so a probe window shows when it is at work. A
 * part that does not come up ends in a runtime_error quoting its log.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "file_descriptor.h"
#include "wait.h"
#include "x_windows.h"

namespace window_test {
namespace {

using std::chrono::milliseconds;
constexpr milliseconds kStartTimeout{20000};
// Under Xvfb openbox overlooks windows mapped in its first moments, so the probe is mapped
// again whenever it has gone unmanaged this long.
constexpr milliseconds kRemapProbeAfter{1000};

// A window going away while the harness looks at it is normal; Xlib's default is to exit.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Both ends close on exec, so a program started later does not inherit a stray write end, which
// would keep ReadLine from seeing the end of the pipe. A child gets its end through
// SpawnOptions::fd_as_3 instead.
struct Pipe {
  FileDescriptor read{-1};
  FileDescriptor write{-1};
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
    read = FileDescriptor(fds[0]);
    write = FileDescriptor(fds[1]);
  }
};

// The first line the child writes, or "" if it writes none before the deadline or exits.
std::string ReadLine(int fd, milliseconds timeout) {
  // One deadline covers the whole line, so a child that trickles out bytes cannot stretch the
  // wait.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string line;
  while (true) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd poller{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&poller, 1, static_cast<int>(left.count())) <= 0) return "";
    char c = 0;
    // At the end of the pipe poll still returns and read gives 0, so a child's early exit is
    // noticed at once. A line cut short by it, such as "9" without its newline, is dropped.
    if (::read(fd, &c, 1) != 1) return "";
    if (c == '\n') return line;
    line += c;
  }
}

std::vector<std::string> Environment(std::initializer_list<std::string> entries) {
  std::vector<std::string> environment(entries);
  if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  return environment;
}

}  // namespace

XSession::XSession() {
  BecomeSubreaper();
  XSetErrorHandler(IgnoreXError);
  std::filesystem::create_directory(folder_.Path() + "/home");
  StartXvfb();
  StartBus();
  StartWindowManager();
}

XSession::~XSession() {
  // Closed while Xvfb still runs: XCloseDisplay talks to the server, and Xlib exits the process
  // when the connection is broken.
  if (display_ != nullptr) XCloseDisplay(display_);
  window_manager_.reset();
  bus_.reset();
  xvfb_.reset();
  EndOrphanedDescendants();
}

std::string XSession::LogOf(const char* name) const {
  std::ifstream file(folder_.Path() + "/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void XSession::StartXvfb() {
  Pipe display_number;
  // -displayfd lets Xvfb pick a free display, so parallel test processes never clash.
  xvfb_ = std::make_unique<ChildProcess>(SpawnOptions{
      .argv = {"Xvfb", "-displayfd", "3", "-screen", "0",
               std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
               "-nolisten", "tcp"},
      .environment = Environment({}),
      .stderr_file = folder_.Path() + "/xvfb.log",
      .fd_as_3 = display_number.write.get()});
  // While this copy stays open the pipe does not end when Xvfb exits, and ReadLine would wait the
  // full 20 seconds.
  display_number.write.Close();
  const std::string number = ReadLine(display_number.read.get(), kStartTimeout);
  if (number.empty()) {
    throw std::runtime_error("Xvfb did not report a display number; it said:\n" + LogOf("xvfb.log"));
  }
  display_name_ = ":" + number;
  // The server may not accept connections at the first try. The condition itself sets display_, so
  // null afterwards means that time ran out.
  WaitUntil([&] { return (display_ = XOpenDisplay(display_name_.c_str())) != nullptr; },
            kStartTimeout);
  if (display_ == nullptr) throw std::runtime_error("cannot connect to Xvfb on " + display_name_);
}

void XSession::StartBus() {
  Pipe address;
  bus_ = std::make_unique<ChildProcess>(SpawnOptions{
      .argv = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"},
      .environment = Environment({"DISPLAY=" + display_name_, "HOME=" + folder_.Path() + "/home"}),
      .stderr_file = folder_.Path() + "/dbus.log",
      .fd_as_3 = address.write.get()});
  address.write.Close();
  bus_address_ = ReadLine(address.read.get(), kStartTimeout);
  if (bus_address_.empty()) {
    throw std::runtime_error("dbus-daemon did not report its address; it said:\n" + LogOf("dbus.log"));
  }
}

void XSession::StartWindowManager() {
  window_manager_ = std::make_unique<ChildProcess>(SpawnOptions{
      .argv = {"openbox", "--sm-disable"},
      .environment = Environment({"DISPLAY=" + display_name_, "HOME=" + folder_.Path() + "/home",
                                  "DBUS_SESSION_BUS_ADDRESS=" + bus_address_}),
      .stdout_file = folder_.Path() + "/openbox.log",
      .stderr_file = folder_.Path() + "/openbox.err"});

  const Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 16, 16, 0, 0, 0);
  auto mapped_at = std::chrono::steady_clock::now();
  XMapWindow(display_, probe);
  XSync(display_, False);
  bool managed = false;
  WaitUntil(
      [&] {
        if ((managed = IsManagedByWindowManager(display_, probe))) return true;
        // An openbox that has exited will not take the probe; managed stays false, and the throw
        // below follows without waiting out the timeout.
        if (window_manager_->WaitForExit(milliseconds(0))) return true;
        if (std::chrono::steady_clock::now() - mapped_at > kRemapProbeAfter) {
          // Mapping a mapped window does nothing, so it is unmapped first to make openbox see a
          // new map request.
          XUnmapWindow(display_, probe);
          XMapWindow(display_, probe);
          XSync(display_, False);
          mapped_at = std::chrono::steady_clock::now();
        }
        return false;
      },
      kStartTimeout);
  XDestroyWindow(display_, probe);
  XSync(display_, False);
  if (!managed) {
    throw std::runtime_error("openbox did not take charge of the screen; it said:\n" +
                             LogOf("openbox.err"));
  }
}

}  // namespace window_test
