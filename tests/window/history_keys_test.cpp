// The old web control's keys for going back and forward: Backspace and Alt+Left go back,
// Alt+Right forward, and the toolbar follows the page reached; Backspace in a text field
// only edits the text.
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kFocusedColour{0x60, 0x60, 0x20};
constexpr Rgb kEditedColour{0x70, 0x20, 0x60};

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

}  // namespace
}  // namespace window_test
