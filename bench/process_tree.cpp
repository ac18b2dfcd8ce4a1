#include "process_tree.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "wait.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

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
    if (after_name != std::string::npos &&
        std::sscanf(line.c_str() + after_name + 1, " %c %d", &state, &parent) == 2) {
      children.emplace(parent, std::stoi(name));
    }
  }
  return children;
}

bool IsGone(pid_t pid) {
  waitpid(pid, nullptr, WNOHANG);  // reaps those that came to this process as orphans
  return kill(pid, 0) != 0 && errno == ESRCH;
}

bool AllGone(const std::vector<pid_t>& pids) {
  return window_test::WaitUntil([&] { return std::all_of(pids.begin(), pids.end(), IsGone); }, 5000ms);
}

}  // namespace

std::vector<pid_t> ProcessTree(pid_t root) {
  const auto children = ChildrenByParent();
  std::vector<pid_t> tree = {root};
  for (size_t i = 0; i < tree.size(); ++i) {
    const auto [first, last] = children.equal_range(tree[i]);
    for (auto it = first; it != last; ++it) tree.push_back(it->second);
  }
  return tree;
}

void EndWithItsProcesses(std::unique_ptr<window_test::RunningProgram>& program) {
  const std::vector<pid_t> tree = ProcessTree(program->pid());
  program.reset();
  if (AllGone(tree)) return;
  for (pid_t pid : tree) {
    if (!IsGone(pid)) kill(pid, SIGKILL);
  }
  AllGone(tree);
}

}  // namespace bench
