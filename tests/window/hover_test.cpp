// Caption colours and button frames under the pointer, driven by real pointer events, and the
// contents archive read while the pointer rests on its button.
#include <algorithm>
#include <thread>

#include "FolderWatch.h"
#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kSecondChapterColour{0x60, 0x60, 0xa0};

constexpr Spot kButton1 = ButtonCentre(1);
constexpr Spot kButton2 = ButtonCentre(2);
constexpr Spot kButton3 = ButtonCentre(3);
constexpr Spot kButton4 = ButtonCentre(4);
constexpr Spot kButton5 = ButtonCentre(5);
// The toolbar's own background, all around the buttons.
constexpr Spot kGapAfterButton1{168, 36};
constexpr Spot kAboveTheButtons{430, 10};
constexpr Spot kBelowTheButtons{250, 56};
constexpr Spot kLeftOfTheButtons{8, 36};
constexpr Spot kRightOfTheButtons{950, 36};
// Straight down from button 3, past the toolbar.
constexpr Spot kOnThePage{kButton3.x, 300};

// A move that should change nothing has nothing to wait for; the pause keeps the toolkit from
// merging it with the next move, so that each one is taken on its own.
constexpr std::chrono::milliseconds kPauseAfterUncheckedMove{100};

enum class Action { kMove, kPress, kRelease };

struct Step {
  Action action;
  Spot where;             // unused by a release, which happens where the pointer is
  const char* captions;   // what they read afterwards, as in CaptionColours; nullptr: unchecked
};

Step Move(Spot where, const char* captions = nullptr) { return {Action::kMove, where, captions}; }
// The pointer is there already: the press changes no caption, and is checked by what follows.
Step Press(Spot where) { return {Action::kPress, where, nullptr}; }
Step Release() { return {Action::kRelease, {}, nullptr}; }

class HoverTest : public KitobTest {
 protected:
  ::testing::AssertionResult StartOnChapter() {
    if (auto launched = LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                         {"Bob1.html", OneColourPage(kChapterColour)}});
        !launched) {
      return launched;
    }
    return LeaveHomeForChapter(kHomeColour, kChapterColour);
  }

  ::testing::AssertionResult Take(const Step& step) const {
    switch (step.action) {
      case Action::kMove: MoveTo(step.where); break;
      case Action::kPress: PressAt(step.where); break;
      case Action::kRelease: Release(); break;
    }
    if (step.captions != nullptr) return WaitForCaptions(step.captions);
    if (step.action == Action::kMove) std::this_thread::sleep_for(kPauseAfterUncheckedMove);
    return ::testing::AssertionSuccess();
  }
};

struct HoverCase {
  const char* name;
  std::vector<Step> path;
};

void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.name; }

class HoverPathTest : public HoverTest, public ::testing::WithParamInterface<HoverCase> {};

// Every case ends with a move that visibly changes a caption: once it shows, the toolkit has
// taken every earlier event, so the colours it leaves the others in are final.
TEST_P(HoverPathTest, CaptionColoursFollowThePointer) {
  ASSERT_TRUE(StartOnChapter());
  ASSERT_TRUE(WaitForCaptions("FFFFF"));
  const auto& path = GetParam().path;
  for (size_t i = 0; i < path.size(); ++i) {
    ASSERT_TRUE(Take(path[i])) << "at step " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HoverPathTest,
    ::testing::Values(
        HoverCase{"EachButtonAloneThenTheBackgroundAroundIt",
                  {Move(kButton1, "AFFFF"), Move(kGapAfterButton1, "FFFFF"),
                   Move(kButton2, "FAFFF"), Move(kAboveTheButtons, "FFFFF"),
                   Move(kButton3, "FFAFF"), Move(kBelowTheButtons, "FFFFF"),
                   Move(kButton4, "FFFAF"), Move(kLeftOfTheButtons, "FFFFF"),
                   Move(kButton5, "FFFFA"), Move(kRightOfTheButtons, "FFFFF")}},
        HoverCase{"AJumpFromButtonToButtonLeavesBothAqua",
                  {Move(kButton2, "FAFFF"), Move(kButton4, "FAFAF"), Move(kButton5, "FAFAA")}},
        // Button 1 spans x 16..152 and y 24..48; button 5 ends at x 808.
        HoverCase{"TheButtonsEdgesBelongToIt",
                  {Move({16, 24}, "AFFFF"), Move({15, 24}, "FFFFF"),
                   Move({152, 24}, "AFFFF"), Move({152, 23}, "FFFFF"),
                   Move({152, 48}, "AFFFF"), Move({153, 48}, "FFFFF"),
                   Move({16, 48}, "AFFFF"), Move({16, 49}, "FFFFF"),
                   Move({808, 36}, "FFFFA"), Move({809, 36}, "FFFFF")}},
        HoverCase{"LeavingDownwardsIntoThePageKeepsTheCaption",
                  {Move(kButton3, "FFAFF"), Move(kOnThePage), Move(kButton5, "FFAFA")}},
        HoverCase{"ADragFromAButtonColoursOnlyThatButton",
                  {Move(kButton3, "FFAFF"), Move(kButton1, "AFAFF"), Press(kButton1),
                   Move(kGapAfterButton1), Move(kButton2), Move(kAboveTheButtons), Move(kButton4),
                   Move(kOnThePage), Move(kRightOfTheButtons), Release(),
                   Move(kButton5, "AFAFA")}},
        // Released over a button it was not pressed on, which does not click it.
        HoverCase{"ADragFromTheBackgroundOntoButtonsLeavesThemFuchsia",
                  {Move(kGapAfterButton1, "FFFFF"), Press(kGapAfterButton1), Move(kButton2),
                   Move(kButton3), Release(), Move(kButton5, "FFFFA")}},
        // After the release, moves go by position again.
        HoverCase{"AReleaseEndsTheDrag",
                  {Move(kButton2, "FAFFF"), Press(kButton2), Move(kButton3), Release(),
                   Move({kButton3.x + 10, kButton3.y}, "FAAFF")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoverTest, AFrameRisesUnderThePointerAndSinksWhileTheButtonIsHeld) {
  ASSERT_TRUE(StartOnChapter());
  ASSERT_TRUE(WaitForFrames("-----"));
  MoveTo(kButton2);
  EXPECT_TRUE(WaitForFrames("-R---"));
  PressAt(kButton2);
  EXPECT_TRUE(WaitForFrames("-S---"));
  MoveTo(kOnThePage);
  Release();  // away from the button, so nothing opens
  EXPECT_TRUE(WaitForFrames("-----"));
  MoveTo(kButton4);
  EXPECT_TRUE(WaitForFrames("---R-"));
  MoveTo(kOnThePage);
  EXPECT_TRUE(WaitForFrames("-----"));
  EXPECT_TRUE(WaitForCaptions("FAFAF")) << "leaving for the page keeps the captions aqua";
}

// Chapter → a page that hides the toolbar → another chapter, all through links, so the
// pointer never crosses the toolbar on the way.
TEST_F(HoverTest, AnAquaCaptionIsStillAquaWhenTheToolbarReturns) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", PageLinkingTo(kChapterColour, "Adabiyotlar.html")},
                               {"Adabiyotlar.html", PageLinkingTo(kLiteratureColour, "Bob2.html")},
                               {"Bob2.html", OneColourPage(kSecondChapterColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  MoveTo(kButton3);
  ASSERT_TRUE(WaitForCaptions("FFAFF"));
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForPage(kLiteratureColour, Toolbar::kHidden));
  MoveTo(kButton1);  // where the hidden toolbar was: the page's now
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForPage(kSecondChapterColour, Toolbar::kShown));
  MoveTo(kButton5);
  EXPECT_TRUE(WaitForCaptions("FFAFA"));
}

// The program opens the archive before the click, so it was read with no click to read it for.
TEST_F(HoverTest, ThePointerOnMundarijaReadsTheContentsArchiveBeforeTheClick) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour)},
                               {"Mundarija.mht", OneColourArchive(kContentsColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  FolderWatch files((book().folder() / "File").string());
  MoveTo(kButton2);
  std::vector<std::string> touched;
  const auto read = [&] {
    for (std::string& entry : files.Touched()) touched.push_back(std::move(entry));
    return std::find(touched.begin(), touched.end(), "Mundarija.mht") != touched.end();
  };
  EXPECT_TRUE(WaitUntil(read, kTimeout)) << "read before the click: " << ::testing::PrintToString(touched);
  ClickButton(2);
  EXPECT_TRUE(WaitForPage(kContentsColour, Toolbar::kShown));
  EXPECT_EQ(program().ErrorOutput(), "");
}

}  // namespace
}  // namespace window_test
