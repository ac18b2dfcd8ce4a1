// A program's processes: the one started and every one it started in turn.
#pragma once

#include <sys/types.h>

#include <memory>
#include <vector>

#include "running_program.h"

namespace bench {

// The process and all its descendants that are alive now.
std::vector<pid_t> ProcessTree(pid_t root);

// Ends the program, then waits for the processes it started, which may outlive it a little,
// and kills those that linger, so that no run leaves work behind for the next one.
void EndWithItsProcesses(std::unique_ptr<window_test::RunningProgram>& program);

}  // namespace bench
