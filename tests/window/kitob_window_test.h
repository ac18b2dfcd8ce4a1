// What the viewer is expected to look like, and a fixture that starts it on a given book.
#pragma once

#include <sys/types.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "colours.h"
#include "window_test.h"

namespace window_test {

inline constexpr int kToolbarHeight = 65;

struct ToolbarButton {
  const char* caption;
  Rect area;
};

inline constexpr std::array<ToolbarButton, 5> kToolbarButtons = {{
    {"BOSH SAHIFA", {16, 24, 137, 25}},
    {"MUNDARIJA", {184, 24, 137, 25}},
    {"ADABIYOTLAR", {360, 24, 153, 25}},
    {"MUALLIFLAR", {544, 24, 129, 25}},
    {"CHIQISH", {696, 24, 113, 25}},
}};

struct Spot {
  int x = 0;
  int y = 0;
};

// Buttons are counted from 1, left to right, as the reader sees them.
constexpr Spot ButtonCentre(int button) {
  const Rect& a = kToolbarButtons[button - 1].area;
  return {a.x + a.width / 2, a.y + a.height / 2};
}

// Places in the strip that only the toolbar's own background covers.
inline constexpr std::array<std::array<int, 2>, 3> kToolbarBackgroundPoints = {{
    {10, 30}, {900, 40}, {340, 56}}};
inline constexpr Rect kWebViewBelowToolbar{0, kToolbarHeight + 1, kScreenWidth,
                                           kScreenHeight - kToolbarHeight - 1};
// Places in the web view whether or not the toolbar shows.
inline constexpr std::array<std::array<int, 2>, 3> kWebViewPoints = {{
    {5, 66}, {512, 400}, {kScreenWidth - 5, kScreenHeight - 2}}};

// The area of a generated page that a link covers: whether the web view starts at the top of
// the screen or below the toolbar, kLinkClickPoint falls inside it.
inline constexpr Rect kLinkArea{100, 100, 300, 200};
inline constexpr int kLinkClickX = 250;
inline constexpr int kLinkClickY = 250;
// A place in the web view that no toolbar covers, to see which page is shown.
inline constexpr int kPageProbeX = 600;
inline constexpr int kPageProbeY = 600;

// A one-colour page with a link block at kLinkArea.
std::string PageLinkingTo(Rgb background, const std::string& target);
// A one-part web archive holding a one-colour page.
std::string OneColourArchive(Rgb background);
// A one-part web archive holding the page, saved as page.html and known by the Content-ID
// page@kitob.
std::string ArchiveHolding(const std::string& html);

enum class Toolbar { kHidden, kShown };

class KitobTest : public WindowTest {
 protected:
  using WindowTest::ClickAt;
  using WindowTest::MoveTo;
  using WindowTest::PressAt;
  void MoveTo(Spot s) const { MoveTo(s.x, s.y); }
  void ClickAt(Spot s, MouseButton button = MouseButton::kLeft) const { ClickAt(s.x, s.y, button); }
  void PressAt(Spot s, MouseButton button = MouseButton::kLeft) const { PressAt(s.x, s.y, button); }
  void ClickButton(int button) const { ClickAt(ButtonCentre(button)); }

  // Nothing on the program's stderr so far.
  ::testing::AssertionResult SaidNothing();
  // The same, but for what the sound libraries say when a player opens the sound output of a
  // machine that has no sound card, as the test machine may not.
  ::testing::AssertionResult SaidNothingButTheMissingSoundCard();
  // The processes that show the pages, as the kernel names them.
  std::set<pid_t> WebProcesses();
  ::testing::AssertionResult LaunchWithPages(const std::vector<Page>& pages) {
    return Launch(BookFolder::WithPages(KITOB_EXE, pages));
  }
  // The viewer started on a book elsewhere, by the path given: the book's folder, File or a page
  // in it, relative to the book's folder ("" for the folder itself).
  ::testing::AssertionResult OpenBook(BookFolder book, const std::string& given = "",
                                      const std::string& locale = "C.UTF-8") {
    const std::string path = given.empty() ? book.folder().string() : (book.folder() / given).string();
    return LaunchWith(std::move(book), {KITOB_EXE, path}, locale);
  }
  // Clicks the link block and waits for the page it leads to.
  ::testing::AssertionResult FollowLinkTo(Rgb next_page_colour) const {
    ClickAt(kLinkClickX, kLinkClickY);
    return WaitForPixel(kPageProbeX, kPageProbeY, next_page_colour);
  }
  ::testing::AssertionResult WaitForToolbar() const {
    return WaitForPixel(kToolbarBackgroundPoints[0][0], kToolbarBackgroundPoints[0][1], kToolbarColour);
  }
  // The window manager's close, and the program's exit code 0.
  ::testing::AssertionResult CloseWithAltF4() {
    if (auto focused = Focus(); !focused) return focused;
    PressKeys({"Alt_L", "F4"});
    return ExitsWith(0);
  }
  // Waits for the start page, then follows its link to a page that shows the toolbar.
  ::testing::AssertionResult LeaveHomeForChapter(Rgb home_colour, Rgb chapter_colour) const;
  // Waits until the page of that colour fills the web view, from the top of the screen or
  // from below the toolbar.
  ::testing::AssertionResult WaitForPage(Rgb page_colour, Toolbar toolbar) const;
  // Waits until one of the viewer's own pages is shown, below the toolbar.
  ::testing::AssertionResult WaitForOwnPage() const;
  // Checks for a while that the page stays as it is, for what must not happen: a page
  // opened by mistake takes a moment to load.
  ::testing::AssertionResult PageStays(Rgb page_colour, Toolbar toolbar) const;
  // Waits until the captions read as expected, one letter a button from left to right:
  // 'A' aqua, 'F' fuchsia; see CaptionColours.
  ::testing::AssertionResult WaitForCaptions(const std::string& expected) const;
  // The same for the buttons' frames; see ButtonFrames.
  ::testing::AssertionResult WaitForFrames(const std::string& expected) const;
  // The same for the keyboard's ring; see FocusRings.
  ::testing::AssertionResult WaitForRings(const std::string& expected) const;
};

// Text or anything else on it, as opposed to a blank area of one colour.
bool HasMoreThanOneColour(const Image& image);
// The strip, its etched frame and the five captions, each centred in its button.
::testing::AssertionResult ToolbarIsDrawn(const Image& screen);
// Every sample point of the web view shows the colour.
::testing::AssertionResult WebViewShows(const Image& screen, Rgb page_colour);
// The page fills the screen from its top row, or from the first row below the toolbar.
::testing::AssertionResult PageIsLaidOut(const Image& screen, Rgb page_colour, Toolbar toolbar);

// One of the viewer's own pages is laid out below the toolbar.
::testing::AssertionResult OwnPageIsShown(const Image& screen);

// One letter a button: 'A' when its caption has pixels of exactly the hover colour and none
// of the caption colour, 'F' the other way round, '?' for neither or both.
std::string CaptionColours(const Image& screen);
// One letter a button: 'R' raised (light top and left edges, dark right and bottom), 'S' sunken
// (the other way round), '-' flat, '?' anything else.
std::string ButtonFrames(const Image& screen);
// One letter a button: 'O' when a dotted ring in its caption's colour runs inside its edge
// (the keyboard is on it), '-' when nothing is drawn there, '?' for anything else.
std::string FocusRings(const Image& screen);

}  // namespace window_test
