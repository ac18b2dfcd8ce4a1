/*
 * Lists the process tree before ending the program, as its children could not be found from its
 * pid afterwards, and waits again after killing.
 */
#include "process_tree.h"

#include <signal.h>

#include "processes.h"

namespace bench {

using namespace std::chrono_literals;

void EndWithItsProcesses(std::unique_ptr<window_test::RunningProgram>& program) {
  const std::vector<pid_t> tree = window_test::ProcessTree(program->pid());
  program.reset();
  const std::vector<pid_t> lingering = window_test::StillAlive(tree, 5000ms);
  for (pid_t pid : lingering) kill(pid, SIGKILL);
  window_test::StillAlive(lingering, 5000ms);
}

}  // namespace bench
