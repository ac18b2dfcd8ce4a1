#include "child_process.h"

#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "file_descriptor.h"
#include "wait.h"

namespace window_test {
namespace {

constexpr auto kGraceAfterTerm = std::chrono::milliseconds(3000);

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
  if (getppid() != *static_cast<pid_t*>(parent_pid)) _exit(127);
}

int DecodeStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every process's parent, as /proc shows them now.
std::vector<std::pair<pid_t, pid_t>> ChildAndParent() {
  std::vector<std::pair<pid_t, pid_t>> pairs;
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
    if (std::sscanf(line.c_str() + after_name + 1, " %c %d", &state, &parent) == 2) {
      pairs.emplace_back(std::stoi(name), parent);
    }
  }
  return pairs;
}

std::vector<pid_t> ChildrenOfThisProcess() {
  std::vector<pid_t> children;
  for (const auto& [child, parent] : ChildAndParent()) {
    if (parent == getpid()) children.push_back(child);
  }
  return children;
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
      nullptr, argv.data(), envp.data(),
      GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDIN_FROM_DEV_NULL),
      PrepareChild, &parent, -1, out.get(), err.get(), source_fds, target_fds, fd_count, &pid_,
      nullptr, nullptr, nullptr, &error);
  if (!started) throw std::runtime_error("cannot start " + options.argv[0] + ": " + error->message);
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

std::vector<pid_t> ProcessTree(pid_t root) {
  const auto pairs = ChildAndParent();
  std::vector<pid_t> tree{root};
  for (size_t i = 0; i < tree.size(); ++i) {
    for (const auto& [child, parent] : pairs) {
      if (parent == tree[i]) tree.push_back(child);
    }
  }
  return tree;
}

std::string CommandName(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace window_test
