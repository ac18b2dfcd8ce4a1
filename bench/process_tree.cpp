#include "process_tree.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "processes.h"
#include "wait.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

bool IsGone(pid_t pid) {
  waitpid(pid, nullptr, WNOHANG);  // reaps those that came to this process as orphans
  return kill(pid, 0) != 0 && errno == ESRCH;
}

bool AllGone(const std::vector<pid_t>& pids) {
  return window_test::WaitUntil([&] { return std::all_of(pids.begin(), pids.end(), IsGone); }, 5000ms);
}

}  // namespace

void EndWithItsProcesses(std::unique_ptr<window_test::RunningProgram>& program) {
  const std::vector<pid_t> tree = window_test::ProcessTree(program->pid());
  program.reset();
  if (AllGone(tree)) return;
  for (pid_t pid : tree) {
    if (!IsGone(pid)) kill(pid, SIGKILL);
  }
  AllGone(tree);
}

}  // namespace bench
