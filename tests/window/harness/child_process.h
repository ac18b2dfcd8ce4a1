// A process the harness started and must end: its own process group, output to files.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

struct SpawnOptions {
  std::vector<std::string> argv{};  // argv[0] is looked up in PATH unless it holds a slash
  std::vector<std::string> environment{};
  std::filesystem::path stdout_file{};  // empty: /dev/null
  std::filesystem::path stderr_file{};  // empty: /dev/null
  int fd_as_3 = -1;                   // handed to the child as its descriptor 3
  std::filesystem::path working_directory{};  // empty: the test's own
};

class ChildProcess {
 public:
  explicit ChildProcess(const SpawnOptions& options);  // throws std::runtime_error
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  bool has_exited() const { return exit_code_.has_value(); }
  // Exit code, or 128 + signal number for a child killed by a signal; nullopt if still running.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // SIGTERM to the child's process group, then SIGKILL if it lingers.
  void Stop();

 private:
  bool Reap(int options);

  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  bool stopped_ = false;
};

// Makes this process the reaper of its orphaned descendants, so that helpers which
// daemonise or outlive their parent (web processes, bus-activated services) can
// still be found and ended by EndOrphanedDescendants(), which ends every child of this
// process: call it once the ChildProcess objects are stopped.
void BecomeSubreaper();
void EndOrphanedDescendants();

}  // namespace window_test
