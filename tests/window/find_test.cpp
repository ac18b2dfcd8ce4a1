// The find bar on the page: Ctrl+F or "/" opens it over the page's bottom edge, typing
// highlights every way the page writes the word, Enter and F3 step through the matches (with
// Shift back), and Escape closes it, the highlights gone and the keyboard back in the page.
#include <sstream>
#include <string>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// Where the bar lies, at the bottom of the page; it is there when much of this is its colour.
constexpr Rect kBarArea{kScreenWidth / 2, kScreenHeight - 60, kScreenWidth / 2, 60};

bool BarIsShown(const Image& area) {
  int ofTheBar = 0;
  for (const Rgb& pixel : area.pixels()) ofTheBar += pixel == kFindBarColour;
  return ofTheBar > 1000;
}
// What the highlights are looked for in: the page above the bar.
constexpr Rect kPageAboveTheBar{0, kToolbarHeight + 1, kScreenWidth, kScreenHeight - kToolbarHeight - 80};

// The highlighted lines of the page, top to bottom: 'C' for the line the reader is at, 'M'
// for another match's.
std::string HighlightedLines(const Image& page) {
  std::string lines;
  bool inLine = false, current = false;
  const Rect& area = page.area();
  for (int y = area.y; y < area.y + area.height; ++y) {
    bool match = false, here = false;
    for (int x = area.x; x < area.x + area.width; ++x) {
      const Rgb pixel = page.At(x, y);
      match = match || pixel == kFindMatchColour;
      here = here || pixel == kFindCurrentColour;
    }
    if (match || here) {
      inLine = true;
      current = current || here;
    } else if (inLine) {
      lines += current ? 'C' : 'M';
      inLine = current = false;
    }
  }
  if (inLine) lines += current ? 'C' : 'M';
  return lines;
}

// A chapter with the word three ways, each on a line of its own, and a line without it; "x"
// pressed in the page turns it kAsExpected.
std::string ChapterWritingOzbekThreeWays() {
  std::ostringstream page;
  page << "<!DOCTYPE html><html><head><meta charset=utf-8><style>body{margin:0;background:" << kChapterColour
       << ";font:32px sans-serif}p{margin:0 0 40px 20px}</style></head><body>"
       << "<p>Oʻzbekiston</p><p>Matematika</p><p>o‘zbek tili</p><p>O'ZBEK xalqi</p>"
       << "<script>addEventListener('keydown', (e) => { if (e.key === 'x') document.body.style.background = '"
       << kAsExpected << "'; });</script></body></html>";
  return page.str();
}

class FindBarTest : public KitobTest {
 protected:
  ::testing::AssertionResult OnTheChapter() {
    if (auto launched = LaunchWithPages(
            {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")}, {"Bob1.html", ChapterWritingOzbekThreeWays()}});
        !launched)
      return launched;
    if (auto chapter = LeaveHomeForChapter(kHomeColour, kChapterColour); !chapter) return chapter;
    return Focus();
  }
  ::testing::AssertionResult WaitForLines(const std::string& expected) const {
    std::string seen;
    if (WaitUntil([&] { return (seen = HighlightedLines(Grab(kPageAboveTheBar))) == expected; }, kTimeout))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "highlighted lines \"" << seen << "\", not \"" << expected << "\"";
  }
  ::testing::AssertionResult WaitForBar(bool shown) const {
    if (WaitUntil([&] { return BarIsShown(Grab(kBarArea)) == shown; }, kTimeout)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (shown ? "no find bar" : "the find bar stays");
  }
};

TEST_F(FindBarTest, TypingHighlightsEveryWayTheWordIsWrittenAndTheKeysStepThroughThem) {
  ASSERT_TRUE(OnTheChapter());
  PressKeys({"Control_L", "f"});
  ASSERT_TRUE(WaitForBar(true));
  TypeText(display(), "o'zbek");
  ASSERT_TRUE(WaitForLines("CMM")) << "as typed";
  PressKeys({"Return"});
  EXPECT_TRUE(WaitForLines("MCM")) << "Enter";
  PressKeys({"F3"});
  EXPECT_TRUE(WaitForLines("MMC")) << "F3";
  PressKeys({"Shift_L", "Return"});
  EXPECT_TRUE(WaitForLines("MCM")) << "Shift+Enter";
  PressKeys({"Shift_L", "F3"});
  EXPECT_TRUE(WaitForLines("CMM")) << "Shift+F3";
  // The book has no other page with the word: past the last match is the first again.
  PressKeys({"Shift_L", "F3"});
  EXPECT_TRUE(WaitForLines("MMC")) << "Shift+F3 before the first";
  // Neither the toolbar nor the page moved for the bar.
  EXPECT_TRUE(ToolbarIsDrawn(GrabScreen(display())));
  EXPECT_EQ(PixelAt(5, kToolbarHeight + 2), kChapterColour);
}

TEST_F(FindBarTest, EscapeClosesTheBarTakesTheHighlightsOffAndGivesTheKeyboardBackToThePage) {
  ASSERT_TRUE(OnTheChapter());
  // "/" on the page, outside a text field, opens the bar as Ctrl+F does.
  PressKeys({"slash"});
  ASSERT_TRUE(WaitForBar(true));
  TypeText(display(), "zbek");
  ASSERT_TRUE(WaitForLines("CMM"));
  PressKeys({"Escape"});
  EXPECT_TRUE(WaitForBar(false));
  EXPECT_TRUE(WaitForLines(""));
  PressKeys({"x"});
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kAsExpected)) << "the page has not got the keyboard back";
}

TEST_F(FindBarTest, AWordThePageLacksHighlightsNothing) {
  ASSERT_TRUE(OnTheChapter());
  PressKeys({"Control_L", "f"});
  ASSERT_TRUE(WaitForBar(true));
  TypeText(display(), "zbek");
  ASSERT_TRUE(WaitForLines("CMM"));
  TypeText(display(), "q");
  EXPECT_TRUE(WaitForLines(""));
  PressKeys({"BackSpace"});
  EXPECT_TRUE(WaitForLines("CMM"));
}

}  // namespace
}  // namespace window_test
