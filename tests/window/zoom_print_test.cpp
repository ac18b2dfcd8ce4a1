// The reader's zoom and print keys: Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl with the wheel
// zoom the page and not the toolbar, and the zoom stays from page to page, our own pages
// between them included; Ctrl+P opens the print dialog, and a page's print() opens it only
// for the reader's click, once.
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// A block of the page 200 CSS pixels wide, below the link block, whose width on screen is
// the page's zoom.
constexpr int kBlockWidth = 200;

std::string PageWithBlock(Rgb background, const std::string& link) {
  std::ostringstream block;
  block << "<div style='position:absolute;left:100px;top:320px;width:" << kBlockWidth
        << "px;height:60px;background:" << kAsExpected << "'></div>";
  return OneColourPage(background, LinkBlock(link, kLinkArea) + block.str());
}

// The widest run of the block's colour on any row of the page below the toolbar.
int BlockWidth(const Image& page) {
  int widest = 0;
  const Rect& area = page.area();
  for (int y = area.y; y < area.y + area.height; y += 2) {
    int run = 0;
    for (int x = area.x; x < area.x + area.width; ++x) {
      run = page.At(x, y) == kAsExpected ? run + 1 : 0;
      widest = std::max(widest, run);
    }
  }
  return widest;
}

class ZoomTest : public KitobTest {
 protected:
  ::testing::AssertionResult WaitForBlockWidth(int expected) const {
    int seen = 0;
    if (WaitUntil([&] { return (seen = BlockWidth(Grab(kWebViewBelowToolbar))) == expected; }, kTimeout))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the block is " << seen << " pixels wide, not " << expected;
  }
};

TEST_F(ZoomTest, KeysAndTheWheelZoomThePageAndTheZoomStaysFromPageToPage) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", PageWithBlock(kChapterColour, "Bob2.html")},
                               {"Bob2.html", PageWithBlock(kContentsColour, "Missing.html")}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ASSERT_TRUE(Focus());
  ASSERT_TRUE(WaitForBlockWidth(200));
  PressKeys({"Control_L", "KP_Add"});
  EXPECT_TRUE(WaitForBlockWidth(220)) << "Ctrl+plus";
  ClickWithKeysHeld(display(), {"Control_L"}, kPageProbeX, kPageProbeY, MouseButton::kWheelUp);
  EXPECT_TRUE(WaitForBlockWidth(250)) << "Ctrl and the wheel up";
  EXPECT_TRUE(ToolbarIsDrawn(GrabScreen(display()))) << "the toolbar zoomed with the page";
  // Another page of the book, one of ours, and back: the zoom is the reader's for the run.
  ASSERT_TRUE(FollowLinkTo(kContentsColour));
  EXPECT_TRUE(WaitForBlockWidth(250)) << "on the next page";
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForOwnPage());
  PressKeys({"Alt_L", "Left"});
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kContentsColour));
  EXPECT_TRUE(WaitForBlockWidth(250)) << "after a page of ours";
  ClickWithKeysHeld(display(), {"Control_L"}, kPageProbeX, kPageProbeY, MouseButton::kWheelDown);
  EXPECT_TRUE(WaitForBlockWidth(220)) << "Ctrl and the wheel down";
  PressKeys({"Control_L", "minus"});
  EXPECT_TRUE(WaitForBlockWidth(200)) << "Ctrl+minus";
  PressKeys({"Control_L", "KP_Add"});
  PressKeys({"Control_L", "KP_Add"});
  EXPECT_TRUE(WaitForBlockWidth(250));
  PressKeys({"Control_L", "0"});
  EXPECT_TRUE(WaitForBlockWidth(200)) << "Ctrl+0";
}

class PrintTest : public KitobTest {
 protected:
  std::size_t Windows() { return ClientsOfProcess(display(), program().pid()).size(); }
  ::testing::AssertionResult WaitForWindows(std::size_t expected) {
    std::size_t seen = 0;
    if (WaitUntil([&] { return (seen = Windows()) == expected; }, kTimeout)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << seen << " windows of the program, not " << expected;
  }
  // Nothing on stderr but the print dialog's note, on a machine without a system bus (as the
  // tests' is), that it finds no network printers.
  ::testing::AssertionResult SaidNothingButNoNetworkPrinters() {
    std::istringstream said(program().ErrorOutput());
    for (std::string line; std::getline(said, line);)
      if (!line.empty() && line.find("avahi printers will not be available") == std::string::npos)
        return ::testing::AssertionFailure() << "the program wrote to stderr: " << line;
    return ::testing::AssertionSuccess();
  }
  // Checks for a while that no dialog comes.
  ::testing::AssertionResult StaysOneWindow() {
    std::size_t seen = 1;
    WaitUntil([&] { return (seen = Windows()) != 1; }, std::chrono::milliseconds(3000));
    if (seen == 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << seen << " windows of the program";
  }
};

TEST_F(PrintTest, CtrlPOpensThePrintDialog) {
  ASSERT_TRUE(LaunchWithPages(
      {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")}, {"Bob1.html", OneColourPage(kChapterColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ASSERT_TRUE(Focus());
  ASSERT_EQ(Windows(), 1u);
  PressKeys({"Control_L", "p"});
  ASSERT_TRUE(WaitForWindows(2)) << "no print dialog";
  PressKeys({"Escape"});
  EXPECT_TRUE(WaitForWindows(1)) << "Escape left the dialog open";
  EXPECT_TRUE(SaidNothingButNoNetworkPrinters());
}

TEST_F(PrintTest, APagesPrintOpensTheDialogOnlyForTheReadersClickAndOnlyOnce) {
  // The page prints on its own every tenth of a second, and twice on a click.
  std::ostringstream printing;
  printing << "<div onclick='print(); print();' style='position:absolute;left:" << kLinkArea.x
           << "px;top:" << kLinkArea.y << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height
           << "px'></div><script>setInterval(() => print(), 100);</script>";
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour, printing.str())}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ASSERT_TRUE(Focus());
  EXPECT_TRUE(StaysOneWindow()) << "the page's own print() opened a dialog";
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForWindows(2)) << "the reader's click opened no dialog";
  PressKeys({"Escape"});
  ASSERT_TRUE(WaitForWindows(1));
  EXPECT_TRUE(StaysOneWindow()) << "the click's second print() or the page's own opened another";
  EXPECT_TRUE(SaidNothingButNoNetworkPrinters());
}

}  // namespace
}  // namespace window_test
