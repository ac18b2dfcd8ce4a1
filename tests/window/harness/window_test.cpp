/*
 * Gives a test a private screen session with a program in it, and turns each wait into a gtest
 * result that says what was seen instead. Every way of launching ends in Start, which sets the
 * program and window that Focus and ExitsWith rely on, so a launch has to succeed before those are
 * called. TearDown gathers evidence of a failure first and only then drops the program and its
 * book.
 */
#include "window_test.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "wait.h"

namespace window_test {

void WindowTest::SetUp() {
  // TearDown leaves the session alone, so one that is already there is used again.
  if (session_) return;
  try {
    session_ = std::make_unique<XSession>();
  } catch (const std::exception& error) {
    // A fatal failure here makes gtest skip the test body but still run TearDown, which therefore
    // checks for a session and a program.
    FAIL() << "The private screen session did not start: " << error.what();
  }
}

void WindowTest::TearDown() {
  if (HasFailure() && session_) {
    try {
      std::cout << "Screenshot of the failure: " << SaveScreenshot().string() << "\n";
    } catch (const std::exception& error) {
      // A screenshot that fails is only reported, so the program's output is still printed and the
      // cleanup still runs.
      std::cout << error.what() << "\n";
    }
  }
  if (HasFailure() && program_) {
    std::cout << "The program's error output:\n" << program_->ErrorOutput() << "\n";
  }
  program_.reset();
  book_.reset();
}

::testing::AssertionResult WindowTest::Launch(BookFolder book, const std::string& locale) {
  // The book moves into the fixture before its path is read, so that it lasts as long as the
  // program started from it.
  book_.emplace(std::move(book));
  return LaunchCommand({book_->executable().string()}, locale);
}

::testing::AssertionResult WindowTest::LaunchCommand(const std::vector<std::string>& argv, const std::string& locale) {
  return Start(argv, SessionSurroundings(locale));
}

::testing::AssertionResult WindowTest::LaunchWith(BookFolder book, const std::vector<std::string>& argv,
                                                  const std::string& locale) {
  book_.emplace(std::move(book));
  return LaunchCommand(argv, locale);
}

::testing::AssertionResult WindowTest::LaunchIn(BookFolder book, const Surroundings& surroundings) {
  book_.emplace(std::move(book));
  return Start({book_->executable().string()}, surroundings);
}

::testing::AssertionResult WindowTest::Start(const std::vector<std::string>& argv, const Surroundings& surroundings) {
  program_ = std::make_unique<RunningProgram>(argv, surroundings);
  const auto window = program_->WaitForWindow(display(), kTimeout);
  if (!window) {
    // WaitForWindow returns nothing both on an early exit and on a timeout; this check, which does
    // not wait, tells the two apart.
    if (const auto code = program_->WaitForExit(std::chrono::milliseconds(0))) {
      return ::testing::AssertionFailure() << "the program exited with code " << *code
                                           << " before showing a window";
    }
    return ::testing::AssertionFailure()
           << "no window of the program was on screen within " << kTimeout.count() << " ms";
  }
  window_ = *window;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowTest::WaitForPixel(int x, int y, Rgb expected,
                                                    std::chrono::milliseconds timeout) const {
  Rgb seen;
  // Each look is kept in seen, so the failure message names the last colour found. With a 100 ms
  // timeout and 20 ms between looks there are at most six.
  if (WaitUntil([&] { return (seen = PixelAt(x, y)) == expected; }, timeout)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the pixel at (" << x << "," << y << ") is " << seen
                                       << ", not " << expected << ", after " << timeout.count()
                                       << " ms";
}

::testing::AssertionResult WindowTest::Focus() const {
  RequestActivation(display(), window_);
  // Success is judged by where the focus is, not by the request having been sent.
  if (WaitUntil([&] { return HasInputFocus(display(), window_); }, kTimeout)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the program's window did not get the keyboard focus";
}

::testing::AssertionResult WindowTest::ExitsWith(int expected_code,
                                                 std::chrono::milliseconds timeout) {
  const auto code = program_->WaitForExit(timeout);
  // An empty result means still running; exit code 0 is a value and goes on to the comparison.
  if (!code) {
    return ::testing::AssertionFailure()
           << "the program was still running after " << timeout.count() << " ms";
  }
  if (*code != expected_code) {
    return ::testing::AssertionFailure() << "the program exited with code " << *code << ", not "
                                         << expected_code;
  }
  return ::testing::AssertionSuccess();
}

std::filesystem::path WindowTest::SaveScreenshot() const {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterized tests have slashes in their names, which would be read as folders: A/B.C/0
  // becomes A_B.C_0.
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path folder = WINDOW_SHOTS_DIR;
  std::filesystem::create_directories(folder);
  const auto file = folder / (name + ".png");
  GrabScreen(display()).SavePng(file);
  return file;
}

}  // namespace window_test
