// A book's folder put on a medium that fails as worn ones do (tests/window/medium): its files
// are moved to a folder of the harness's own and shown back at the same place through FUSE,
// with some of them slow, failing, cut short or never answering. It needs /dev/fuse and the
// right to mount, which root has; elsewhere a test skips.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "child_process.h"

namespace window_test {

// How a file of the medium fails (see tests/window/medium/failing_medium.cpp).
enum class Fault { kSlow, kWakesSlowly, kFails, kEndsShort, kHangs, kStalls };

struct FaultyFile {
  std::string name;  // the file's name, in any folder
  Fault fault;
};

class FailingMedium {
 public:
  // Why no medium can be mounted on this machine; "" when one can.
  static std::string WhyUnavailable();

  // Puts the folder on the medium; throws std::runtime_error when it cannot be mounted.
  FailingMedium(const std::filesystem::path& folder, const std::vector<FaultyFile>& faults);
  // Waits until an operation on a file that never answers has begun; false when none has by
  // `timeout`.
  bool WaitUntilHolding(std::chrono::milliseconds timeout) const;
  // Unmounts it, also with operations still hanging.
  ~FailingMedium();
  FailingMedium(const FailingMedium&) = delete;
  FailingMedium& operator=(const FailingMedium&) = delete;

 private:
  std::filesystem::path folder_;
  TempFolder disk_{"medium"};
  std::unique_ptr<ChildProcess> medium_;
};

}  // namespace window_test
