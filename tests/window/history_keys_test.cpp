// The reader's keys in the page: the old web control's keys for going back and forward
// (Backspace and Alt+Left go back, Alt+Right forward, and the toolbar follows the page
// reached; Backspace in a text field only edits the text), Ctrl+Q and Ctrl+W to end the
// program; a page that takes a key for itself keeps it, and a page's script cannot press one.
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kFocusedColour{0x60, 0x60, 0x20};
constexpr Rgb kEditedColour{0x70, 0x20, 0x60};
constexpr Rgb kKeptColour{0x20, 0x70, 0x60};

std::string Css(Rgb colour) {
  std::ostringstream css;
  css << colour;
  return css.str();
}

class HistoryKeysTest : public KitobTest {};

TEST_F(HistoryKeysTest, BackspaceAndAltArrowsMoveThroughTheVisitedPages) {
  ASSERT_TRUE(LaunchWithPages(
      {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")}, {"Bob1.html", OneColourPage(kChapterColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ASSERT_TRUE(Focus());
  PressKeys({"BackSpace"});
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden)) << "Backspace";
  PressKeys({"Alt_L", "Right"});
  ASSERT_TRUE(WaitForPage(kChapterColour, Toolbar::kShown)) << "Alt+Right";
  PressKeys({"Alt_L", "Left"});
  EXPECT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden)) << "Alt+Left";
}

TEST_F(HistoryKeysTest, BackspaceInATextFieldEditsTheText) {
  // The field lies where the link was; the page shows when it has the keyboard, and when
  // Backspace has taken its one letter.
  std::ostringstream field;
  field << "<input value=x onfocus=\"document.body.style.background = '" << kFocusedColour
        << "'\" oninput=\"document.body.style.background = '" << kEditedColour
        << "'\" style='position:absolute;left:" << kLinkArea.x << "px;top:" << kLinkArea.y
        << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height << "px'>";
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour, field.str())}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ASSERT_TRUE(Focus());
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForPage(kFocusedColour, Toolbar::kShown)) << "the text field did not take the keyboard";
  PressKeys({"End"});
  PressKeys({"BackSpace"});
  EXPECT_TRUE(WaitForPage(kEditedColour, Toolbar::kShown)) << "the text field kept its letter";
  EXPECT_TRUE(PageStays(kEditedColour, Toolbar::kShown)) << "Backspace left the page";
}

TEST_F(HistoryKeysTest, APageThatTakesTheKeysKeepsThem) {
  const std::string taking =
      "<script>addEventListener('keydown', (key) => { key.preventDefault(); "
      "document.body.style.background = '" +
      Css(kKeptColour) + "'; });</script>";
  ASSERT_TRUE(LaunchWithPages(
      {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")}, {"Bob1.html", OneColourPage(kChapterColour, taking)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ASSERT_TRUE(Focus());
  PressKeys({"Alt_L", "Left"});
  ASSERT_TRUE(WaitForPage(kKeptColour, Toolbar::kShown)) << "the page did not see the key";
  PressKeys({"BackSpace"});
  PressKeys({"Control_L", "q"});
  EXPECT_TRUE(PageStays(kKeptColour, Toolbar::kShown)) << "the program took a key the page kept";
}

class QuitKeyTest : public KitobTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitKeyTest, EndsTheProgramWithCodeZero) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour)}}));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ASSERT_TRUE(Focus());
  PressKeys({"Control_L", GetParam()});
  EXPECT_TRUE(ExitsWith(0));
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitKeyTest, ::testing::Values("q", "w"));

TEST_F(HistoryKeysTest, AKeyAPageScriptMakesIsNoKeyOfTheReaders) {
  // A click on the link block makes the page send itself Ctrl+Q, which must not end the program.
  const std::string pressing =
      "<script>document.onclick = () => { for (const type of ['keydown', 'keyup']) "
      "dispatchEvent(new KeyboardEvent(type, {key: 'q', code: 'KeyQ', ctrlKey: true, bubbles: true})); "
      "document.body.style.background = '" +
      Css(kKeptColour) + "'; };</script>";
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour, pressing)}}));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForPage(kKeptColour, Toolbar::kHidden)) << "the page's script did not run";
  EXPECT_TRUE(PageStays(kKeptColour, Toolbar::kHidden));
}

}  // namespace
}  // namespace window_test
