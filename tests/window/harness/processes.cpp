#include "processes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "wait.h"

namespace window_test {
namespace {

// Every process's parent, read from the fourth field of /proc/PID/stat. A process that ends
// while the folder is read is left out.
std::multimap<pid_t, pid_t> ChildrenByParent() {
  std::multimap<pid_t, pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name may hold spaces and parentheses; the fields after its last ')' are fixed.
    const auto after_name = line.rfind(')');
    char state = 0;
    pid_t parent = 0;
    // From "4321 (a) b) S 1200" this reads " S 1200": state S, parent 1200.
    if (after_name != std::string::npos &&
        std::sscanf(line.c_str() + after_name + 1, " %c %d", &state, &parent) == 2) {
      children.emplace(parent, std::stoi(name));
    }
  }
  return children;
}

// A child that has ended but is not yet reaped still accepts signal 0, so waitpid collects it
// first; for a process that is no child of this one it just fails. EPERM means that the process
// exists, so only ESRCH counts as gone.
bool IsGone(pid_t pid) {
  waitpid(pid, nullptr, WNOHANG);
  return kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent) {
  const auto children = ChildrenByParent();
  std::vector<pid_t> found;
  const auto [first, last] = children.equal_range(parent);
  for (auto it = first; it != last; ++it) found.push_back(it->second);
  return found;
}

std::vector<pid_t> ProcessTree(pid_t root) {
  const auto children = ChildrenByParent();
  std::vector<pid_t> tree = {root};
  // The vector grows while it is walked, so the loop goes by index: push_back may invalidate
  // iterators.
  for (size_t i = 0; i < tree.size(); ++i) {
    const auto [first, last] = children.equal_range(tree[i]);
    for (auto it = first; it != last; ++it) tree.push_back(it->second);
  }
  return tree;
}

std::string CommandName(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

std::chrono::milliseconds TimeWantingTheProcessor(pid_t pid) {
  // The scheduler's figures for the main thread, in nanoseconds: on a processor, then waiting
  // for one.
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  unsigned long long running = 0, waiting = 0;
  if (!(schedstat >> running >> waiting)) return {};
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(running + waiting));
}

std::vector<pid_t> StillAlive(const std::vector<pid_t>& pids, std::chrono::milliseconds grace) {
  // The result is not needed, as each process is checked once more below.
  WaitUntil([&] { return std::all_of(pids.begin(), pids.end(), IsGone); }, grace);
  std::vector<pid_t> alive;
  std::copy_if(pids.begin(), pids.end(), std::back_inserter(alive), [](pid_t pid) { return !IsGone(pid); });
  return alive;
}

}  // namespace window_test
