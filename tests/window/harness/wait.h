// Polling with a deadline: the window system gives no event for most of what a test waits for.
#pragma once

#include <chrono>
#include <thread>

namespace window_test {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Returns true as soon as done() does, false once timeout has passed without it.
template <typename Predicate>
bool WaitUntil(Predicate done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace window_test
