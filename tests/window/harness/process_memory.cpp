/*
 * Walks the process tree and adds up the kernel's figures for each process, turning kilobytes into
 * mebibytes: 1536 kB adds 1.5.
 */
#include "process_memory.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "processes.h"

namespace window_test {
namespace {

// Kilobytes of the smaps_rollup fields Pss and Pss_Anon.
std::pair<long, long> PssOf(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  long pss = 0, anon = 0;
  std::string line;
  while (std::getline(rollup, line)) {
    char field[32];
    long kb = 0;
    // Skips lines with no number in second place, such as the address range at the top.
    if (std::sscanf(line.c_str(), "%31s %ld", field, &kb) != 2) continue;
    if (std::string(field) == "Pss:") pss = kb;
    if (std::string(field) == "Pss_Anon:") anon = kb;
  }
  return {pss, anon};
}

}  // namespace

TreeMemory MemoryOfTree(pid_t root) {
  TreeMemory memory;
  for (pid_t pid : ProcessTree(root)) {
    const auto [pss, anon] = PssOf(pid);
    memory.pss_mib += pss / 1024.0;
    memory.pss_anon_mib += anon / 1024.0;
    // A process that ended after the tree was listed is still counted here.
    ++memory.processes;
  }
  return memory;
}

}  // namespace window_test
