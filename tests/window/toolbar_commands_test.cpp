// What the toolbar's buttons open, how CHIQISH ends the program, what is not a click, and that the
// toolbar answers whatever the session offers.
#include <thread>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Spot kOnThePage{kPageProbeX, kPageProbeY};

class ToolbarCommandTest : public KitobTest {
 protected:
  // Every page a button opens is there, in a colour of its own, so that a button opening
  // another one's page shows. The pages that hide the toolbar link back to the chapter.
  ::testing::AssertionResult StartOnChapter() {
    // A failed launch is handed back as it is, so the assertion in the test prints the launch's
    // own message and no click goes to a window that never came.
    if (auto launched = LaunchWithPages(
            {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
             {"Bob1.html", OneColourPage(kChapterColour)},
             {"Mundarija.mht", OneColourArchive(kContentsColour)},
             {"Adabiyotlar.html", PageLinkingTo(kLiteratureColour, "Bob1.html")},
             {"MuALLIFLAR.html", PageLinkingTo(kAuthorsColour, "Bob1.html")}});
        !launched) {
      return launched;
    }
    // The program opens on Index.html, which hides the toolbar; only from the chapter, which shows
    // it, can a test click a button.
    return LeaveHomeForChapter(kHomeColour, kChapterColour);
  }
};

struct OpenCase {
  const char* name;
  // Counted from 1, as ClickButton takes it.
  int button;
  Rgb page_colour;
  Toolbar toolbar;
};

// GoogleTest finds this by overload and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class ButtonOpensItsPageTest : public ToolbarCommandTest,
                               public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ButtonOpensItsPageTest, AndTheToolbarFollowsThePage) {
  const OpenCase& c = GetParam();
  ASSERT_TRUE(StartOnChapter());
  ClickButton(c.button);
  ASSERT_TRUE(WaitForPage(c.page_colour, c.toolbar));
  // A page without the toolbar leaves the reader no button, so its link must lead on, and the
  // chapter must bring the toolbar back. The contents page keeps the toolbar and has no link to
  // try.
  if (c.toolbar == Toolbar::kHidden) {
    ClickAt(kLinkClickX, kLinkClickY);
    EXPECT_TRUE(WaitForPage(kChapterColour, Toolbar::kShown)) << "on the chapter its link leads to";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonOpensItsPageTest,
    ::testing::Values(OpenCase{"BoshSahifa", 1, kHomeColour, Toolbar::kHidden},
                      OpenCase{"Mundarija", 2, kContentsColour, Toolbar::kShown},
                      OpenCase{"Adabiyotlar", 3, kLiteratureColour, Toolbar::kHidden},
                      OpenCase{"Mualliflar", 4, kAuthorsColour, Toolbar::kHidden}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolbarCommandTest, ChiqishEndsTheProgramWithCodeZero) {
  ASSERT_TRUE(StartOnChapter());
  ClickButton(5);
  EXPECT_TRUE(ExitsWith(0));
}

// Its page hides the toolbar, so opening it by mistake shows at once.
constexpr Spot kAdabiyotlar = ButtonCentre(3);  // x 360..512, y 24..48

struct PressCase {
  const char* name;
  MouseButton button;
  // Needs at least one spot, since the test takes the first without checking; a single spot means
  // press and release in place.
  std::vector<Spot> path;  // pressed at the first spot, released at the last
  bool opens;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PressAndReleaseTest : public ToolbarCommandTest,
                            public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressAndReleaseTest, OpensOnlyOnALeftClickOverTheButton) {
  const PressCase& c = GetParam();
  ASSERT_TRUE(StartOnChapter());
  PressAt(c.path.front(), c.button);
  // The press was made at spot 0, so the moves start at 1 and the button stays held through all of
  // them; a one-spot path makes none.
  for (size_t i = 1; i < c.path.size(); ++i) MoveTo(c.path[i]);
  Release(c.button);
  if (c.opens) {
    EXPECT_TRUE(WaitForPage(kLiteratureColour, Toolbar::kHidden));
  } else {
    // The pages of buttons 3 and 4 both differ from the chapter in colour and hide the toolbar, so
    // either one opening by mistake fails here.
    EXPECT_TRUE(PageStays(kChapterColour, Toolbar::kShown));
  }
}

// The button's edges belong to it: with x 360..512 and y 24..48, a release at (512, 48) opens the
// page and one at (513, 36), a pixel further right, does not. The press counts too: (340, 36) lies
// 20 pixels left of the button, so a release on it opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, PressAndReleaseTest,
    ::testing::Values(
        PressCase{
            "ReleasedOnTheButtonsCorner", MouseButton::kLeft, {kAdabiyotlar, {512, 48}}, true},
        PressCase{"DraggedOutAndBackIn",
                  MouseButton::kLeft,
                  {kAdabiyotlar, kOnThePage, kAdabiyotlar},
                  true},
        PressCase{
            "ReleasedJustRightOfTheButton", MouseButton::kLeft, {kAdabiyotlar, {513, 36}}, false},
        PressCase{"ReleasedOverThePage", MouseButton::kLeft, {kAdabiyotlar, kOnThePage}, false},
        PressCase{"ReleasedOverAnotherButton",
                  MouseButton::kLeft,
                  {kAdabiyotlar, ButtonCentre(4)},
                  false},
        PressCase{
            "FromTheBackgroundOntoTheButton", MouseButton::kLeft, {{340, 36}, kAdabiyotlar}, false},
        PressCase{"RightButton", MouseButton::kRight, {kAdabiyotlar}, false},
        PressCase{"MiddleButton", MouseButton::kMiddle, {kAdabiyotlar}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// What a reader tolerates between a click on the toolbar and the page it asked for.
constexpr std::chrono::milliseconds kToolbarAnswers{1000};
// How long the reader who found the toolbar held, on a session with no bus, had looked at the
// page after clicking it.
constexpr std::chrono::milliseconds kReaderLooks{2000};

struct SessionCase {
  const char* name;
  bool bus;
  bool runtime_dir;
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

class SessionTest : public KitobTest, public ::testing::WithParamInterface<SessionCase> {};

// Whatever the session offers (a kiosk may have no bus, a chroot no runtime folder), nothing the
// toolkit or the engine asks of it holds the window.
TEST_P(SessionTest, AClickOnThePageThenTheToolbarAnswersWithinASecond) {
  const SessionCase& c = GetParam();
  Surroundings surroundings = SessionSurroundings();
  if (!c.bus) surroundings.bus_address.reset();
  surroundings.runtime_dir = c.runtime_dir;
  ASSERT_TRUE(LaunchIn(BookFolder::WithPages(KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                                         {"Bob1.html", OneColourPage(kChapterColour)},
                                                         {"Mundarija.mht", OneColourArchive(kContentsColour)}}),
                       surroundings));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ClickAt(kOnThePage);
  std::this_thread::sleep_for(kReaderLooks);
  ClickButton(2);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kContentsColour, kToolbarAnswers));
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionTest,
                         ::testing::Values(SessionCase{"Desktop", true, true}, SessionCase{"NoBus", false, true},
                                           SessionCase{"NeitherBusNorRuntimeFolder", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// What a reader tolerates between a click on the toolbar and the page it asked for.
constexpr std::chrono::milliseconds kButtonAnswers{1000};
// The chapter's link to another chapter, away from where the toolbar's click lands.
constexpr Rect kNextChapterLink{400, 300, 400, 300};
constexpr Spot kOnTheNextChapterLink{600, 450};
constexpr Spot kBesideTheLink{200, 600};

struct QuickCase {
  const char* name;
  Spot page_click;
};

void PrintTo(const QuickCase& c, std::ostream* out) { *out << c.name; }

class ClickThenToolbarTest : public KitobTest, public ::testing::WithParamInterface<QuickCase> {};

// A reader clicks on the page and, before anything shows of it, on MUNDARIJA: the toolbar's
// click is the one that counts, whether the page's click went nowhere or followed a link.
TEST_P(ClickThenToolbarTest, TheToolbarsClickRightAfterOneOnThePageOpensItsPage) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour, LinkBlock("Bob2.html", kNextChapterLink))},
                               {"Bob2.html", OneColourPage(kSecondChapterColour)},
                               {"Mundarija.mht", OneColourArchive(kContentsColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ClickAt(GetParam().page_click);
  ClickButton(2);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kContentsColour, kButtonAnswers)) << "the toolbar's answer";
  EXPECT_TRUE(PageStays(kContentsColour, Toolbar::kShown));
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickThenToolbarTest,
                         ::testing::Values(QuickCase{"BesideALink", kBesideTheLink},
                                           QuickCase{"OnALink", kOnTheNextChapterLink}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
