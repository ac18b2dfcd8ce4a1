// The viewer on Wayland desktops other than GNOME's: weston's desktop shell, which ends a
// program whose frame does not keep to the maximized state it asked for too early, and sway,
// which tiles every window with a title bar and a border of its own and maximizes none.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "book_folder.h"
#include "running_program.h"
#include "sway_session.h"
#include "wait.h"
#include "weston_session.h"
#include "window_test.h"
#include "x_session.h"

namespace window_test {
namespace {

using std::chrono::milliseconds;

constexpr Rgb kPageColour{0x30, 0x90, 0x60};

// Inside the window at the form's own size, and only inside a maximized one.
bool PageCoversTheScreen(const Image& screen) {
  constexpr int kBelowThePanel = 100;
  return screen.At(kScreenWidth / 2, kBelowThePanel) == kPageColour &&
         screen.At(kScreenWidth - 10, kScreenHeight - 10) == kPageColour;
}

TEST(WestonTest, TheProgramStartsMaximizedOnWestonsDesktopShellAndShowsThePage) {
  WestonSession weston;
  const BookFolder book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", OneColourPage(kPageColour)}});
  RunningProgram program(book,
                         {.display = std::nullopt, .bus_address = std::nullopt, .wayland_display = weston.socket()});

  std::optional<Image> screen;
  const bool shown = WaitUntil(
      [&] {
        screen = weston.Screenshot();
        return (screen && PageCoversTheScreen(*screen)) || program.WaitForExit(milliseconds(0));
      },
      kTimeout);
  const std::optional<int> exited = program.WaitForExit(milliseconds(0));
  EXPECT_FALSE(exited) << "the program ended with " << *exited << "; it said:\n"
                       << program.ErrorOutput() << "\nweston said:\n"
                       << weston.Log();
  EXPECT_TRUE(shown && !exited) << "the page does not cover weston's screen";
  if (HasFailure() && screen) {
    const auto shot = std::filesystem::path(WINDOW_SHOTS_DIR) / "WestonTest.png";
    std::filesystem::create_directories(shot.parent_path());
    screen->SavePng(shot);
    std::cout << "Screenshot of the failure: " << shot.string() << '\n';
  }
}

// Every pixel of the page's colour from the screen's first row to its last corner: no title bar
// above the window, no border round it.
bool PageFillsTheScreen(const Image& screen) {
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{kScreenWidth / 2, 0}, std::pair{0, kScreenHeight / 2},
                             std::pair{kScreenWidth - 1, kScreenHeight - 1}})
    if (screen.At(x, y) != kPageColour) return false;
  return true;
}

TEST(SwayTest, TheProgramCoversTheTilingDesktopsScreenWithoutItsTitleBarOrBorder) {
  SwaySession sway;
  const BookFolder book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", OneColourPage(kPageColour)}});
  RunningProgram program(book,
                         {.display = std::nullopt, .bus_address = std::nullopt, .wayland_display = sway.socket()});

  std::optional<Image> screen;
  const bool shown = WaitUntil(
      [&] {
        screen = sway.Screenshot();
        return (screen && PageFillsTheScreen(*screen)) || program.WaitForExit(milliseconds(0));
      },
      kTimeout);
  const std::optional<int> exited = program.WaitForExit(milliseconds(0));
  EXPECT_FALSE(exited) << "the program ended with " << *exited << "; it said:\n"
                       << program.ErrorOutput() << "\nsway said:\n"
                       << sway.Log();
  EXPECT_TRUE(shown && !exited) << "the page does not fill sway's screen";
  if (HasFailure() && screen) {
    const auto shot = std::filesystem::path(WINDOW_SHOTS_DIR) / "SwayTest.png";
    std::filesystem::create_directories(shot.parent_path());
    screen->SavePng(shot);
    std::cout << "Screenshot of the failure: " << shot.string() << '\n';
  }
}

}  // namespace
}  // namespace window_test
