#include "RunProcesses.h"

#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace vcl {

namespace {

// Every process's parent, from /proc.
std::multimap<pid_t, pid_t> ChildrenByParent() {
  std::multimap<pid_t, pid_t> children;
  g_autoptr(GDir) processes = g_dir_open("/proc", 0, nullptr);
  while (const char* name = processes ? g_dir_read_name(processes) : nullptr) {
    std::ifstream stat(std::string("/proc/") + name + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    // pid (command) state ppid ...: the command may hold anything, up to the last ')'.
    const pid_t parent = pid_t(std::atoi(line.c_str() + line.rfind(')') + 4));
    children.emplace(parent, pid_t(std::atoi(name)));
  }
  return children;
}

// The environment a process was started with holds `variable`, exactly.
bool StartedWith(pid_t process, const std::string& variable) {
  std::ifstream environment("/proc/" + std::to_string(process) + "/environ", std::ios::binary);
  for (std::string entry; std::getline(environment, entry, '\0');)
    if (entry == variable) return true;
  return false;
}

// The run's processes, each with all it started, whatever environment they gave those.
std::vector<pid_t> RunProcesses(const std::string& runtimeFolder, pid_t spared) {
  const std::multimap<pid_t, pid_t> children = ChildrenByParent();
  const std::string variable = "XDG_RUNTIME_DIR=" + runtimeFolder;
  std::vector<pid_t> found;
  for (auto [child, end] = children.equal_range(getpid()); child != end; ++child)
    if (child->second != spared && StartedWith(child->second, variable)) found.push_back(child->second);
  for (size_t i = 0; i < found.size(); ++i)
    for (auto [child, end] = children.equal_range(found[i]); child != end; ++child) found.push_back(child->second);
  return found;
}

}  // namespace

void EndRunProcesses(const std::string& runtimeFolder, pid_t spared, std::chrono::milliseconds within) noexcept {
  const gint64 deadline = g_get_monotonic_time() + std::chrono::microseconds(within).count();
  // Each held by a descriptor of its own, so that a number given again to another process once
  // this one is gone is never signalled. The engine itself ends its web processes so.
  std::vector<pollfd> ending;
  for (pid_t process : RunProcesses(runtimeFolder, spared)) {
    // Called by number: Debian 12's C library declares these calls without C linkage.
    const int handle = int(syscall(SYS_pidfd_open, process, 0));
    if (handle < 0) continue;
    syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0);
    ending.push_back({handle, POLLIN, 0});
  }
  for (size_t left = ending.size(); left > 0;) {
    const gint64 now = g_get_monotonic_time();
    if (now >= deadline) break;
    if (poll(ending.data(), ending.size(), int((deadline - now + 999) / 1000)) <= 0) continue;
    for (pollfd& process : ending)
      if (process.revents) {
        --left;
        process.fd = ~process.fd;  // gone: poll passes over it from now on
      }
  }
  for (const pollfd& process : ending) close(process.fd < 0 ? ~process.fd : process.fd);
}

}  // namespace vcl
