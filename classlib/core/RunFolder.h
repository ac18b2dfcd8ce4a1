#pragma once
// A folder of the running program's own, for what the toolkit and the web engine keep while
// they run (sockets, caches, the web process sandbox's notes): made at start in the system's
// temporary folder, readable by this user alone, and removed when the program ends, however it
// ends, so that a run leaves HOME, XDG_RUNTIME_DIR and TMPDIR as it found them. A run that is
// killed outright cannot remove its own: the next run of the same user removes it.

#include <optional>
#include <string>
#include <vector>

namespace vcl {

struct SessionVariable {
  std::string name;
  std::optional<std::string> value;  // nullopt: the session did not set it
};

class RunFolder {
 public:
  // Removes the folders of this user's runs whose process is gone, then makes this run's.
  // Points XDG_RUNTIME_DIR and XDG_CACHE_HOME into the folder; the sockets of the session's own
  // runtime folder stay reachable through links to them, and a session without a bus gets one
  // of the program's own, ended with the folder. Call it before any thread starts, as
  // it sets the environment. Throws vcl::Exception when the folder cannot be made.
  RunFolder();
  ~RunFolder() { Remove(); }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // What the session's environment held of the variables changed for the run, for the
  // programs the book starts on the desktop, which are not the program's to keep.
  static const std::vector<SessionVariable>& SessionEnvironment();
  // Sets another variable for the run, noted as the folder's own are, so that the programs
  // the book starts get the session's value back. Before any thread starts.
  static void SetVariableForTheRun(const std::string& name, const std::string& value);

  // Ends the run's processes (RunProcesses.h) and its bus, and removes the folder and all it
  // holds; also from another thread, as the program ends.
  void Remove() const noexcept;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int bus_ = 0;  // the process of a bus of the program's own, when the session has none
};

}  // namespace vcl
