// GoogleTest fixture for tests that run the real program on a private screen.
//
//   TEST_F(MyWindowTest, Something) {
//     ASSERT_TRUE(Launch(BookFolder::WithPages(kProgram, {{"Index.html", OneColourPage(kRed)}})));
//     EXPECT_TRUE(WaitForPixel(500, 400, kRed));
//     ClickAt(100, 100);
//   }
//
// The screen session is shared by the tests of one suite; each test gets its own program run.
// When a test fails, a PNG of the screen goes to the shots folder and the program's error
// output to the test log.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "book_folder.h"
#include "input.h"
#include "running_program.h"
#include "screen.h"
#include "wait.h"
#include "x_session.h"
#include "x_windows.h"

namespace window_test {

// Generous: a web view under software rendering on a busy machine takes its time.
inline constexpr std::chrono::milliseconds kTimeout{20000};

class WindowTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { session_.reset(); }
  void SetUp() override;
  void TearDown() override;

  Display* display() const { return session_->display(); }
  const XSession& session() const { return *session_; }

  // Starts the book's program in the session and waits until its window is on screen.
  ::testing::AssertionResult Launch(BookFolder book, const std::string& locale = "C.UTF-8");
  // The same for a program laid out elsewhere, such as an installed one.
  ::testing::AssertionResult LaunchCommand(const std::vector<std::string>& argv, const std::string& locale = "C.UTF-8");
  // A program started on a book laid out elsewhere, which the test keeps as long as it runs.
  ::testing::AssertionResult LaunchWith(BookFolder book, const std::vector<std::string>& argv,
                                        const std::string& locale = "C.UTF-8");
  // The book's program in surroundings of the test's choosing, such as no bus.
  ::testing::AssertionResult LaunchIn(BookFolder book, const Surroundings& surroundings);
  // What a program started in the session gets: its display and bus.
  Surroundings SessionSurroundings(const std::string& locale = "C.UTF-8") const {
    return Surroundings{.display = session_->display_name(), .bus_address = session_->bus_address(), .locale = locale};
  }
  RunningProgram& program() { return *program_; }
  Window window() const { return window_; }
  const BookFolder& book() const { return *book_; }

  Rgb PixelAt(int x, int y) const { return window_test::PixelAt(display(), x, y); }
  Image Grab(Rect area) const { return window_test::Grab(display(), area); }
  ::testing::AssertionResult WaitForPixel(int x, int y, Rgb expected,
                                          std::chrono::milliseconds timeout = kTimeout) const;

  void MoveTo(int x, int y) const { window_test::MoveTo(display(), x, y); }
  void ClickAt(int x, int y, MouseButton button = MouseButton::kLeft) const {
    window_test::ClickAt(display(), x, y, button);
  }
  void PressAt(int x, int y, MouseButton button = MouseButton::kLeft) const {
    window_test::PressAt(display(), x, y, button);
  }
  void Release(MouseButton button = MouseButton::kLeft) const { window_test::Release(display(), button); }
  void PressKeys(std::initializer_list<const char*> keysym_names) const {
    window_test::PressKeys(display(), keysym_names);
  }
  // Has the window manager activate the program's window and waits until it has the keyboard.
  ::testing::AssertionResult Focus() const;
  ::testing::AssertionResult ExitsWith(int expected_code,
                                       std::chrono::milliseconds timeout = kTimeout);

  std::filesystem::path SaveScreenshot() const;

 private:
  ::testing::AssertionResult Start(const std::vector<std::string>& argv, const Surroundings& surroundings);

  static inline std::unique_ptr<XSession> session_;
  std::optional<BookFolder> book_;
  std::unique_ptr<RunningProgram> program_;
  Window window_ = None;
};

}  // namespace window_test
