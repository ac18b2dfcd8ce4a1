#include "EndingSignals.h"

#include <glib-unix.h>
#include <glib.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "Exception.h"
#include "Forms.h"

namespace vcl {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long the window's thread is given to close the program as CHIQISH does.
constexpr std::chrono::milliseconds kCloseInTime{1000};

int signalled[2] = {-1, -1};  // written by the handler, read by the watching thread

void NoteSignal(int signal) {
  const int saved = errno;
  const char byte = char(signal);
  (void)!write(signalled[1], &byte, 1);
  errno = saved;
}

gboolean CloseAsAsked(gpointer) {
  Application->Dispatch([] { Application->Terminate(); });
  return G_SOURCE_REMOVE;
}

// Every process below this one, from /proc, each by its parent.
std::vector<pid_t> Descendants() {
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
  std::vector<pid_t> found{getpid()};
  for (size_t i = 0; i < found.size(); ++i)
    for (auto [child, end] = children.equal_range(found[i]); child != end; ++child) found.push_back(child->second);
  found.erase(found.begin());
  return found;
}

void Watch(const std::function<void()>& lastly) {
  char byte;
  while (read(signalled[0], &byte, 1) < 0 && errno == EINTR) {
  }
  g_main_context_invoke(nullptr, CloseAsAsked, nullptr);
  std::this_thread::sleep_for(kCloseInTime);
  // Still here: the window's thread is held up.
  for (pid_t process : Descendants()) kill(process, SIGKILL);
  lastly();
  _exit(0);
}

}  // namespace

void EndOnSignals(std::function<void()> lastly) {
  g_autoptr(GError) error = nullptr;
  if (!g_unix_open_pipe(signalled, FD_CLOEXEC, &error) || !g_unix_set_fd_nonblocking(signalled[1], TRUE, &error))
    throw Exception(std::string("Kitobni ochib bo'lmadi.\n") + error->message);
  std::thread(Watch, std::move(lastly)).detach();
  struct sigaction action = {};
  action.sa_handler = NoteSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace vcl
