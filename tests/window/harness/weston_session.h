// A private Wayland desktop: weston's desktop shell on its headless backend, drawing in
// software so that its screen can be read back. Nothing of the caller's desktop is used.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "child_process.h"
#include "screen.h"

namespace window_test {

class WestonSession {
 public:
  WestonSession();  // throws std::runtime_error when weston does not come up
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // The compositor's socket by its full path, in the runtime folder its clients share.
  const std::string& socket() const { return socket_; }
  // The whole screen through weston's screenshooter; nullopt when it took none.
  std::optional<Image> Screenshot() const;
  std::string Log() const;

 private:
  TempFolder folder_{"weston"};
  std::string runtime_dir_;
  std::string socket_;
  std::unique_ptr<ChildProcess> weston_;
};

}  // namespace window_test
