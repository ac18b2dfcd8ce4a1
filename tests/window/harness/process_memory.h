// What a program and every process it started take from the machine, as the kernel counts it.
#pragma once

#include <sys/types.h>

namespace window_test {

struct TreeMemory {
  double pss_mib = 0;       // proportional set size: shared pages split among their users
  double pss_anon_mib = 0;  // its anonymous part: the program's own heap, stacks and buffers
  int processes = 0;
};

// Summed from /proc/PID/smaps_rollup over the tree; a process that ends meanwhile counts 0.
TreeMemory MemoryOfTree(pid_t root);

}  // namespace window_test
