#pragma once
// The processes the program starts with the run's environment (the web engine's web, network
// and sandbox helpers) read the run folder and write to the program's stderr while they live,
// so they go before the folder does: ended, and waited for, within a bound. The programs the
// reader opens a book's document with get the session's environment back: they are the
// reader's and live on.

#include <sys/types.h>

#include <chrono>
#include <string>

namespace vcl {

// Ends every process below this one that runs with XDG_RUNTIME_DIR at `runtimeFolder`, other
// than `spared` and what it started, and returns once they are gone or `within` has passed.
void EndRunProcesses(const std::string& runtimeFolder, pid_t spared, std::chrono::milliseconds within) noexcept;

}  // namespace vcl
