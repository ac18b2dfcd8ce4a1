#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "wait.h"

namespace window_test {
namespace {

constexpr auto kGraceAfterTerm = std::chrono::milliseconds(3000);

std::vector<char*> CStrings(const std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (const auto& s : strings) result.push_back(const_cast<char*>(s.c_str()));
  result.push_back(nullptr);
  return result;
}

int DecodeStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<pid_t> ChildrenOfThisProcess() {
  std::vector<pid_t> children;
  const pid_t self = getpid();
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name in parentheses may hold spaces; the fields after it are fixed.
    const auto after_name = line.rfind(')');
    if (after_name == std::string::npos) continue;
    char state = 0;
    pid_t parent = 0;
    if (std::sscanf(line.c_str() + after_name + 1, " %c %d", &state, &parent) == 2 &&
        parent == self) {
      children.push_back(std::stoi(name));
    }
  }
  return children;
}

}  // namespace

ChildProcess::ChildProcess(const SpawnOptions& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = options.stdout_file.empty() ? "/dev/null" : options.stdout_file.string();
  const std::string err = options.stderr_file.empty() ? "/dev/null" : options.stderr_file.string();
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (options.fd_as_3 >= 0) posix_spawn_file_actions_adddup2(&actions, options.fd_as_3, 3);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t no_signals;
  sigemptyset(&no_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);

  auto argv = CStrings(options.argv);
  auto envp = CStrings(options.environment);
  const int error = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    throw std::runtime_error("cannot start " + options.argv[0] + ": " + std::strerror(error));
  }
}

ChildProcess::~ChildProcess() { Stop(); }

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
  kill(-pid_, SIGKILL);
}

void BecomeSubreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

void EndOrphanedDescendants() {
  auto orphans = ChildrenOfThisProcess();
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
