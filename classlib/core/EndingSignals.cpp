#include "EndingSignals.h"

#include <glib-unix.h>
#include <glib.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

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

void Watch(const std::function<void()>& lastly) {
  char byte;
  while (read(signalled[0], &byte, 1) < 0 && errno == EINTR) {
  }
  // Always as a source of the window's loop: invoked directly, it would run here whenever the
  // loop is not yet running, and a signal during the start would be forgotten by the start.
  g_idle_add_full(G_PRIORITY_HIGH, CloseAsAsked, nullptr, nullptr);
  std::this_thread::sleep_for(kCloseInTime);
  // Still here: the window's thread is held up.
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
