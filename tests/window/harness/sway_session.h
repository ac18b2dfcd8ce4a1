// A private tiling Wayland desktop: sway on wlroots' headless backend, drawing in software so
// that grim can read its screen back. Nothing of the caller's desktop is used.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "child_process.h"
#include "screen.h"

namespace window_test {

class SwaySession {
 public:
  SwaySession();  // throws std::runtime_error when sway does not come up
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  // The compositor's socket by its full path, in the runtime folder its clients share.
  const std::string& socket() const { return socket_; }
  // The whole screen through grim; nullopt when it took none.
  std::optional<Image> Screenshot() const;
  std::string Log() const;

 private:
  TempFolder folder_{"sway"};
  std::string runtime_dir_;
  std::string socket_;
  std::unique_ptr<ChildProcess> sway_;
};

}  // namespace window_test
