// The window without a mouse: Tab goes from the page's last link to the toolbar's buttons and
// on to the page's first, each button showing the keyboard's ring; F6 goes between the page
// and the toolbar; Left and Right go along the toolbar; Enter and Space press a button; the
// buttons look as they always did until the keyboard comes to them.
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kFirstLinkColour{0x30, 0x50, 0x90};
constexpr Rgb kSecondLinkColour{0x90, 0x30, 0x70};

// A page with two links, which paint the page in their colour while they have the keyboard.
std::string PageWithTwoLinks(Rgb background) {
  std::ostringstream body;
  const auto link = [&](Rgb focused, int top) {
    body << "<a href='Bob1.html' style='position:absolute;left:100px;top:" << top
         << "px;width:200px;height:50px;display:block' onfocus=\"document.body.style.background = '" << focused
         << "'\" onblur=\"document.body.style.background = '" << background << "'\"></a>";
  };
  link(kFirstLinkColour, 300);
  link(kSecondLinkColour, 400);
  return OneColourPage(background, body.str());
}

class KeyboardTest : public KitobTest {
 protected:
  ::testing::AssertionResult StartOnChapter() {
    if (auto launched = LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                         {"Bob1.html", PageWithTwoLinks(kChapterColour)},
                                         {"Mundarija.mht", OneColourArchive(kContentsColour)},
                                         {"Adabiyotlar.html", OneColourPage(kLiteratureColour)},
                                         {"MuALLIFLAR.html", OneColourPage(kAuthorsColour)}});
        !launched)
      return launched;
    if (auto left = LeaveHomeForChapter(kHomeColour, kChapterColour); !left) return left;
    return Focus();
  }
  void Tab() const { PressKeys({"Tab"}); }
  void ShiftTab() const { PressKeys({"Shift_L", "Tab"}); }
};

TEST_F(KeyboardTest, TabGoesFromThePagesLastLinkThroughTheButtonsToItsFirst) {
  ASSERT_TRUE(StartOnChapter());
  ASSERT_TRUE(WaitForRings("-----")) << "a click on a link";
  Tab();
  ASSERT_TRUE(WaitForPage(kFirstLinkColour, Toolbar::kShown));
  Tab();
  ASSERT_TRUE(WaitForPage(kSecondLinkColour, Toolbar::kShown));
  for (const char* rings : {"O----", "-O---", "--O--", "---O-", "----O"}) {
    Tab();
    ASSERT_TRUE(WaitForRings(rings));
    ASSERT_TRUE(WaitForCaptions("FFFFF"));
    ASSERT_TRUE(WaitForFrames("-----"));
  }
  ASSERT_TRUE(WaitForPage(kChapterColour, Toolbar::kShown)) << "a link kept the keyboard";
  Tab();
  ASSERT_TRUE(WaitForPage(kFirstLinkColour, Toolbar::kShown)) << "Tab from CHIQISH";
  ASSERT_TRUE(WaitForRings("-----"));
  ShiftTab();
  ASSERT_TRUE(WaitForRings("----O")) << "Shift+Tab from the page's first link";
  ShiftTab();
  ASSERT_TRUE(WaitForRings("---O-"));
  EXPECT_TRUE(SaidNothing());
}

TEST_F(KeyboardTest, WithoutTheToolbarTabComesRoundToThePagesFirstLink) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageWithTwoLinks(kHomeColour)}}));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ASSERT_TRUE(Focus());
  for (Rgb shown : {kFirstLinkColour, kSecondLinkColour, kFirstLinkColour}) {
    Tab();
    ASSERT_TRUE(WaitForPage(shown, Toolbar::kHidden));
  }
  ShiftTab();
  ASSERT_TRUE(WaitForPage(kSecondLinkColour, Toolbar::kHidden)) << "Shift+Tab from the first link";
}

TEST_F(KeyboardTest, F6GoesBetweenThePageAndTheToolbarAndArrowsAlongIt) {
  ASSERT_TRUE(StartOnChapter());
  Tab();
  ASSERT_TRUE(WaitForPage(kFirstLinkColour, Toolbar::kShown));
  PressKeys({"F6"});
  ASSERT_TRUE(WaitForRings("O----"));
  PressKeys({"Right"});
  ASSERT_TRUE(WaitForRings("-O---"));
  PressKeys({"Left"});
  PressKeys({"Left"});
  ASSERT_TRUE(WaitForRings("----O")) << "Left from the first button";
  PressKeys({"F6"});
  ASSERT_TRUE(WaitForRings("-----"));
  // Back where the keyboard was on the page: the next link is the second.
  Tab();
  EXPECT_TRUE(WaitForPage(kSecondLinkColour, Toolbar::kShown));
}

TEST_F(KeyboardTest, AMouseClickOnAButtonLeavesItAsItLooked) {
  ASSERT_TRUE(StartOnChapter());
  ClickButton(2);
  ASSERT_TRUE(WaitForPage(kContentsColour, Toolbar::kShown));
  MoveTo(kToolbarBackgroundPoints[0][0], kToolbarBackgroundPoints[0][1]);
  EXPECT_TRUE(WaitForRings("-----"));
  EXPECT_TRUE(WaitForFrames("-----"));
}

struct PressCase {
  const char* name;
  int button;
  const char* key;
  Rgb page_colour;  // what the button opens; the toolbar's colour for CHIQISH, which ends
  Toolbar toolbar;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class ButtonKeyTest : public KeyboardTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonKeyTest, PressesTheButtonThatHasTheKeyboard) {
  const PressCase& c = GetParam();
  ASSERT_TRUE(StartOnChapter());
  PressKeys({"F6"});
  // The page hands F6 on when its own handlers have seen it; keys pressed before then are the page's.
  ASSERT_TRUE(WaitForRings("O----"));
  for (int i = 1; i < c.button; ++i) PressKeys({"Right"});
  ASSERT_TRUE(WaitForRings(std::string(std::size_t(c.button - 1), '-') + "O" + std::string(5 - c.button, '-')));
  PressKeys({c.key});
  if (c.button == 5) {
    EXPECT_TRUE(ExitsWith(0));
    EXPECT_TRUE(SaidNothing());
    return;
  }
  EXPECT_TRUE(WaitForPage(c.page_colour, c.toolbar));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeyTest,
    ::testing::Values(PressCase{"BoshSahifaEnter", 1, "Return", kHomeColour, Toolbar::kHidden},
                      PressCase{"BoshSahifaSpace", 1, "space", kHomeColour, Toolbar::kHidden},
                      PressCase{"MundarijaEnter", 2, "Return", kContentsColour, Toolbar::kShown},
                      PressCase{"MundarijaSpace", 2, "space", kContentsColour, Toolbar::kShown},
                      PressCase{"AdabiyotlarEnter", 3, "Return", kLiteratureColour, Toolbar::kHidden},
                      PressCase{"AdabiyotlarSpace", 3, "space", kLiteratureColour, Toolbar::kHidden},
                      PressCase{"MualliflarEnter", 4, "Return", kAuthorsColour, Toolbar::kHidden},
                      PressCase{"MualliflarSpace", 4, "space", kAuthorsColour, Toolbar::kHidden},
                      PressCase{"ChiqishEnter", 5, "Return", kToolbarColour, Toolbar::kShown},
                      PressCase{"ChiqishSpace", 5, "space", kToolbarColour, Toolbar::kShown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, CtrlQOnTheToolbarEndsTheProgramWithCodeZero) {
  ASSERT_TRUE(StartOnChapter());
  PressKeys({"F6"});
  ASSERT_TRUE(WaitForRings("O----"));
  PressKeys({"Control_L", "q"});
  EXPECT_TRUE(ExitsWith(0));
  EXPECT_TRUE(SaidNothing());
}

TEST_F(KeyboardTest, AButtonPressedByKeyThatHidesTheToolbarLeavesTheKeyboardInThePage) {
  ASSERT_TRUE(StartOnChapter());
  PressKeys({"F6"});
  ASSERT_TRUE(WaitForRings("O----"));
  PressKeys({"Return"});
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  // The home page's link takes the keyboard from the page and Enter follows it.
  Tab();
  PressKeys({"Return"});
  EXPECT_TRUE(WaitForPage(kChapterColour, Toolbar::kShown));
}

}  // namespace
}  // namespace window_test
