// The viewer's window as it comes up on the start page.
#include <algorithm>

#include "kitob_window_test.h"

namespace window_test {
namespace {

class StartTest : public KitobTest {};

bool Has(const std::vector<std::string>& states, const char* state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

TEST_F(StartTest, WindowCoversTheScreenWithoutAFrame) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour)}}));
  const Rect screen{0, 0, kScreenWidth, kScreenHeight};
  Rect geometry;
  EXPECT_TRUE(WaitUntil([&] { return (geometry = GeometryOnScreen(display(), window())) == screen; },
                        kTimeout))
      << "the window is at " << geometry;
  const auto frame = FrameExtentsOf(display(), window());
  EXPECT_TRUE(!frame || *frame == (FrameExtents{0, 0, 0, 0}))
      << "the window manager drew a frame around the window";
  const auto states = WindowStates(display(), window());
  EXPECT_TRUE(Has(states, "_NET_WM_STATE_MAXIMIZED_HORZ") && Has(states, "_NET_WM_STATE_MAXIMIZED_VERT"))
      << "the window is not maximized";
}

TEST_F(StartTest, StartPageFillsTheWholeWindowWithTheToolbarHidden) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour)}}));
  // The page reaches the window's bottom only once the web view has drawn itself at the size
  // it takes when the toolbar hides.
  ASSERT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 2, kHomeColour));
  const Image screen = GrabScreen(display());
  for (const auto& [x, y] : kToolbarBackgroundPoints) {
    EXPECT_EQ(screen.At(x, y), kHomeColour) << "at (" << x << "," << y << ")";
  }
  EXPECT_TRUE(WebViewShows(screen, kHomeColour));
  EXPECT_EQ(screen.At(0, 0), kHomeColour);
  EXPECT_EQ(screen.At(kScreenWidth - 1, 0), kHomeColour);
}

TEST_F(StartTest, SampleBookOpensOnItsHomePage) {
  ASSERT_TRUE(Launch(BookFolder::WithCopyOf(KITOB_EXE, KITOB_SAMPLE_BOOK)));
  EXPECT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 5, kSampleHomeColour));
}

}  // namespace
}  // namespace window_test
