/*
 * Starts a program in a process group of its own, collects its exit status once, and ends the
 * whole group on Stop() or destruction. Helpers that leave the group are caught separately:
 * BecomeSubreaper() makes them children of the test process when their parents die, and
 * EndOrphanedDescendants() ends them.
 */
#include "child_process.h"

#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "file_descriptor.h"
#include "processes.h"
#include "wait.h"

namespace window_test {
namespace {

constexpr auto kGraceAfterTerm = std::chrono::milliseconds(3000);

// The pointers refer into `strings`, which must outlive the result; the closing null is what exec
// expects.
std::vector<const char*> CStrings(const std::vector<std::string>& strings) {
  std::vector<const char*> result;
  for (const auto& s : strings) result.push_back(s.c_str());
  result.push_back(nullptr);
  return result;
}

// Runs in the child before exec. Its own process group lets Stop() reach the helpers it
// starts; the death signal ends it even when the test process dies without tidying up.
void PrepareChild(gpointer parent_pid) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGTERM);  // TERM: Xvfb removes its lock file
  // If the parent died before prctl took effect, its death signal would never come; a changed
  // parent pid shows this.
  if (getppid() != *static_cast<pid_t*>(parent_pid)) _exit(127);
}

// An exit with code 3 gives 3; a death by SIGTERM (15) gives 128 + 15 = 143.
int DecodeStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ChildProcess::ChildProcess(const SpawnOptions& options) {
  const auto open_output = [](const std::filesystem::path& file) {
    return FileDescriptor(open(file.empty() ? "/dev/null" : file.c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  };
  const FileDescriptor out = open_output(options.stdout_file);
  const FileDescriptor err = open_output(options.stderr_file);
  const int source_fds[] = {options.fd_as_3};
  const int target_fds[] = {3};
  const gsize fd_count = options.fd_as_3 >= 0 ? 1 : 0;
  auto argv = CStrings(options.argv);
  auto envp = CStrings(options.environment);
  pid_t parent = getpid();
  g_autoptr(GError) error = nullptr;
  const gboolean started = g_spawn_async_with_pipes_and_fds(
      options.working_directory.empty() ? nullptr : options.working_directory.c_str(), argv.data(), envp.data(),
      GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDIN_FROM_DEV_NULL), PrepareChild, &parent,
      -1, out.get(), err.get(), source_fds, target_fds, fd_count, &pid_, nullptr, nullptr, nullptr, &error);
  if (!started) throw std::runtime_error("cannot start " + options.argv[0] + ": " + error->message);
}

ChildProcess::~ChildProcess() { Stop(); }

// With WNOHANG this polls, with 0 it blocks. A child can be waited for only once, so its code is
// kept and later calls answer from it.
bool ChildProcess::Reap(int options) {
  if (exit_code_) return true;
  int status = 0;
  if (waitpid(pid_, &status, options) != pid_) return false;
  exit_code_ = DecodeStatus(status);
  return true;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  WaitUntil([&] { return Reap(WNOHANG); }, timeout);
  return exit_code_;
}

void ChildProcess::Stop() {
  if (stopped_) return;
  stopped_ = true;
  // The group may outlive its leader (web processes of the viewer), so it is signalled either way.
  kill(-pid_, SIGTERM);
  if (!WaitForExit(kGraceAfterTerm)) {
    kill(-pid_, SIGKILL);
    Reap(0);
  }
  // The leader is gone by now, but members of its group that ignored SIGTERM may remain.
  kill(-pid_, SIGKILL);
}

void BecomeSubreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

void EndOrphanedDescendants() {
  const auto orphans = ChildrenOf(getpid());
  // All are signalled before any is waited for, so they shut down side by side.
  for (pid_t pid : orphans) kill(pid, SIGTERM);
  for (pid_t pid : orphans) {
    const bool gone = WaitUntil([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; },
                                kGraceAfterTerm);
    if (!gone) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
}

}  // namespace window_test
