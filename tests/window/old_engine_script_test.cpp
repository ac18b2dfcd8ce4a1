// Scripts written for the platform's old engine run past its calls that this engine lacks: a
// menu built with attachEvent, currentStyle and document.all.tags shows and answers the reader,
// a favourites call does no harm, and a modal dialog opens its page in the one view and gives
// the page back when the reader goes back. Pages written for current engines are untouched.
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kWaitingColour{0x40, 0x40, 0x40};
constexpr Rgb kMenuColour{0x20, 0x80, 0x60};
constexpr Rgb kClickedColour{0x90, 0x30, 0x70};
constexpr Rgb kDialogColour{0x70, 0x70, 0x10};

std::string Css(Rgb colour) {
  std::ostringstream text;
  text << colour;
  return text.str();
}

// The menu's block is styled by its class; the script reads that colour back the old way and
// paints the page with it, then waits for the reader's click on the block.
std::string OldMenuPage() {
  return OneColourPage(
      kWaitingColour, "<style>.menu{position:absolute;left:100px;top:100px;width:300px;height:200px;background-color:" +
                          Css(kMenuColour) +
                          "}</style><div class=menu></div>"
                          "<script>\n"
                          "window.external.AddFavorite(location.href, 'Kitob');\n"
                          "window.attachEvent('onload', function () {\n"
                          "  var menu = document.all.tags('DIV')[0];\n"
                          "  document.body.style.backgroundColor = menu.currentStyle.backgroundColor;\n"
                          "  menu.attachEvent('onclick', function () {\n"
                          "    if (window.event.srcElement == menu) document.body.style.backgroundColor = '" +
                          Css(kClickedColour) +
                          "';\n"
                          "  });\n"
                          "});\n"
                          "</script>");
}

class OldEngineScriptTest : public KitobTest {};

TEST_F(OldEngineScriptTest, AMenuBuiltTheOldWayShowsAndAnswersTheReader) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OldMenuPage()}}));
  ASSERT_TRUE(WaitForPage(kMenuColour, Toolbar::kHidden)) << "the script stopped before the menu";
  ClickAt(kLinkClickX, kLinkClickY);
  EXPECT_TRUE(WaitForPage(kClickedColour, Toolbar::kHidden)) << "the menu's click handler did not run";
}

TEST_F(OldEngineScriptTest, AModalDialogOpensInTheViewAndTheReaderComesBack) {
  const std::string opener = OneColourPage(
      kClickedColour, LinkBlock("#", kLinkArea) +
                          "<script>document.links[0].onclick = function () {"
                          " showModalDialog('Oyna.html', 'salom', 'dialogWidth:300px'); return false; };</script>");
  // The dialog page shows its colour only when it was handed its arguments.
  const std::string dialog = OneColourPage(
      kWaitingColour, "<script>if (window.dialogArguments === 'salom') document.body.style.background = '" +
                          Css(kDialogColour) + "';</script>");
  ASSERT_TRUE(LaunchWithPages(
      {{"Index.html", PageLinkingTo(kWaitingColour, "Bob1.html")}, {"Bob1.html", opener}, {"Oyna.html", dialog}}));
  ASSERT_TRUE(LeaveHomeForChapter(kWaitingColour, kClickedColour));
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForPage(kDialogColour, Toolbar::kShown));
  ASSERT_TRUE(Focus());
  PressKeys({"Alt_L", "Left"});
  EXPECT_TRUE(WaitForPage(kClickedColour, Toolbar::kShown)) << "the reader did not come back to the page";
}

// The script encoder's form of "document.body.style.background = '#123456';" on a line of its own.
TEST_F(OldEngineScriptTest, AnEncodedScriptRunsDecoded) {
  constexpr Rgb kDecodedColour{0x12, 0x34, 0x56};
  const std::string page = OneColourPage(
      kWaitingColour,
      "<script language=\"JScript.Encode\"><!--//**Start Encode**#@~^MwAAAA==@#@&NG1Es+xDR(GNHRdYHVn (lm0LDKEx9~xPEa8 "
      "fcX\x7f"
      "Ei@#@&dA4AAA==^#~@//-->\n</script>");
  ASSERT_TRUE(LaunchWithPages({{"Index.html", page}}));
  EXPECT_TRUE(WaitForPage(kDecodedColour, Toolbar::kHidden));
}

TEST_F(OldEngineScriptTest, APagesOwnVersionOfAnOldCallIsTheOneItGets) {
  const std::string page = OneColourPage(
      kWaitingColour, "<script>Element.prototype.attachEvent = function () { document.body.style.background = '" +
                          Css(kMenuColour) + "'; };\ndocument.body.attachEvent('onclick', null);</script>");
  ASSERT_TRUE(LaunchWithPages({{"Index.html", page}}));
  EXPECT_TRUE(WaitForPage(kMenuColour, Toolbar::kHidden));
}

}  // namespace
}  // namespace window_test
