// What the viewer is expected to look like, and a fixture that starts it on a given book.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "window_test.h"

namespace window_test {

inline constexpr Rgb kToolbarColour{0, 102, 204};
inline constexpr Rgb kCaptionColour{255, 0, 255};
inline constexpr int kToolbarHeight = 65;

struct ToolbarButton {
  const char* caption;
  Rect area;
};

inline constexpr std::array<ToolbarButton, 5> kToolbarButtons = {{
    {"BOSH SAHIFA", {16, 24, 136, 24}},
    {"MUNDARIJA", {184, 24, 136, 24}},
    {"ADABIYOTLAR", {360, 24, 152, 24}},
    {"MUALLIFLAR", {544, 24, 128, 24}},
    {"CHIQISH", {696, 24, 112, 24}},
}};

// Places in the strip that only the toolbar's own background covers.
inline constexpr std::array<std::array<int, 2>, 3> kToolbarBackgroundPoints = {{
    {10, 30}, {900, 40}, {340, 56}}};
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

class KitobTest : public WindowTest {
 protected:
  ::testing::AssertionResult LaunchWithPages(const std::vector<Page>& pages) {
    return Launch(BookFolder::WithPages(KITOB_EXE, pages));
  }
  // Clicks the link block and waits for the page it leads to.
  ::testing::AssertionResult FollowLinkTo(Rgb next_page_colour) const {
    ClickAt(kLinkClickX, kLinkClickY);
    return WaitForPixel(kPageProbeX, kPageProbeY, next_page_colour);
  }
  ::testing::AssertionResult WaitForToolbar() const {
    return WaitForPixel(kToolbarBackgroundPoints[0][0], kToolbarBackgroundPoints[0][1], kToolbarColour);
  }
};

// The strip, its etched frame and the five captions, each centred in its button.
::testing::AssertionResult ToolbarIsDrawn(const Image& screen);
// Every sample point of the web view shows the colour.
::testing::AssertionResult WebViewShows(const Image& screen, Rgb page_colour);

}  // namespace window_test
