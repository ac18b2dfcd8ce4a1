// Who started whom among the processes alive now, as /proc lists them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace window_test {

// The processes whose parent is the given one.
std::vector<pid_t> ChildrenOf(pid_t parent);
// The process and all its descendants, each parent before its children.
std::vector<pid_t> ProcessTree(pid_t root);
// The command name the kernel keeps for a process (at most 15 bytes); "" once it is gone.
std::string CommandName(pid_t pid);
// How long a process's main thread has run or waited to run so far, that is, not slept: a
// thread that never yields wants the processor all the time, however busy the machine is and
// so however little of it the thread gets. Zero once it is gone.
std::chrono::milliseconds TimeWantingTheProcessor(pid_t pid);
// Waits up to `grace` for the processes to end; returns those still there. Orphans that came
// to this process are reaped; a child the harness started must be waited for first, or this
// would take its exit code.
std::vector<pid_t> StillAlive(const std::vector<pid_t>& pids, std::chrono::milliseconds grace);

}  // namespace window_test
