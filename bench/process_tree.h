// Ending a program with every process it started in turn.
#pragma once

#include <memory>

#include "running_program.h"

namespace bench {

// Ends the program, then waits for the processes it started, which may outlive it a little,
// and kills those that linger, so that no run leaves work behind for the next one.
void EndWithItsProcesses(std::unique_ptr<window_test::RunningProgram>& program);

}  // namespace bench
