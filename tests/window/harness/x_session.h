// A private desktop for window tests: its own Xvfb, session bus and openbox, ended by PID.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "TempFolder.h"
#include "child_process.h"

namespace window_test {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

class XSession {
 public:
  XSession();  // throws std::runtime_error saying which part did not come up
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;
  ~XSession();

  // The harness's own connection, for looking at and driving the screen.
  Display* display() const { return display_; }
  const std::string& display_name() const { return display_name_; }
  const std::string& bus_address() const { return bus_address_; }

 private:
  void StartXvfb();
  void StartBus();
  void StartWindowManager();
  std::string LogOf(const char* name) const;

  TempFolder folder_{"session"};
  std::unique_ptr<ChildProcess> xvfb_;
  std::unique_ptr<ChildProcess> bus_;
  std::unique_ptr<ChildProcess> window_manager_;
  Display* display_ = nullptr;
  std::string display_name_;
  std::string bus_address_;
};

}  // namespace window_test
