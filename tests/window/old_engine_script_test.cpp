// Scripts written for the platform's old engine run past its calls that this engine lacks: a
// menu built with attachEvent, currentStyle and document.all.tags shows and answers the reader,
// a favourites call does no harm, a modal dialog and a popup show over the page that opened
// them, an encoded script runs, and the page's window.close() ends the program only at the
// reader's click. Pages written for current engines are untouched.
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

// A modal dialog of 300 × 200 pixels over the chapter, whose script goes on after the call
// and paints the chapter kAfterDialogColour; the dialog's page shows kDialogColour only when
// it was handed its arguments, and closes itself when clicked.
constexpr Rgb kAfterDialogColour{0x30, 0x60, 0x90};
constexpr int kDialogWidth = 300;
constexpr int kDialogHeight = 200 + 28;  // with our bar
constexpr int kViewTop = kToolbarHeight + 1;
constexpr Spot kDialogCentre{kScreenWidth / 2, kViewTop + (kScreenHeight - kViewTop) / 2};
constexpr Spot kDialogCloseButton{kDialogCentre.x + kDialogWidth / 2 - 18, kDialogCentre.y - kDialogHeight / 2 + 14};

std::vector<Page> DialogBook() {
  const std::string opener =
      OneColourPage(kClickedColour,
                    LinkBlock("#", kLinkArea) +
                        "<script>document.links[0].onclick = function () {"
                        " var answer = showModalDialog('Oyna.html', 'salom', 'dialogWidth:300px; dialogHeight:200px');"
                        " if (answer === undefined) document.body.style.background = '" +
                        Css(kAfterDialogColour) + "'; return false; };</script>");
  const std::string dialog = OneColourPage(
      kWaitingColour, "<script>if (window.dialogArguments === 'salom') document.body.style.background = '" +
                          Css(kDialogColour) +
                          "';\ndocument.onclick = function () { window.returnValue = 1; window.close(); };</script>"
                          "<div style=\"height:100vh\"></div>");
  return {{"Index.html", PageLinkingTo(kWaitingColour, "Bob1.html")}, {"Bob1.html", opener}, {"Oyna.html", dialog}};
}

enum class DialogClose { kEscape, kOurButton, kItsOwnClose };

class ModalDialogTest : public KitobTest, public ::testing::WithParamInterface<DialogClose> {};

TEST_P(ModalDialogTest, ShowsOverTheCallingPageWhoseScriptGoesOn) {
  ASSERT_TRUE(LaunchWithPages(DialogBook()));
  ASSERT_TRUE(LeaveHomeForChapter(kWaitingColour, kClickedColour));
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForPixel(kDialogCentre.x, kDialogCentre.y, kDialogColour)) << "the dialog's page with its arguments";
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY + 100, kAfterDialogColour)) << "the calling page and its script";
  EXPECT_TRUE(WaitForToolbar());
  switch (GetParam()) {
    case DialogClose::kEscape:
      ASSERT_TRUE(Focus());
      PressKeys({"Escape"});
      break;
    case DialogClose::kOurButton: ClickAt(kDialogCloseButton); break;
    case DialogClose::kItsOwnClose: ClickAt(kDialogCentre); break;
  }
  EXPECT_TRUE(WaitForPixel(kDialogCentre.x, kDialogCentre.y, kAfterDialogColour)) << "the dialog did not close";
  EXPECT_TRUE(WaitForPage(kAfterDialogColour, Toolbar::kShown));
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Closes, ModalDialogTest,
                         ::testing::Values(DialogClose::kEscape, DialogClose::kOurButton, DialogClose::kItsOwnClose),
                         [](const auto& info) {
                           switch (info.param) {
                             case DialogClose::kEscape: return "ByEscape";
                             case DialogClose::kOurButton: return "ByOurButton";
                             case DialogClose::kItsOwnClose: return "ByItsOwnClose";
                           }
                           return "";
                         });

// The popup shows its own document at the place given, and goes at the reader's next press
// elsewhere.
TEST_F(OldEngineScriptTest, APopupShowsWhereThePageSaysUntilTheReaderPressesElsewhere) {
  constexpr Rgb kPopupColour{0xb0, 0x90, 0x20};
  const std::string page =
      OneColourPage(kWaitingColour, LinkBlock("#", kLinkArea) +
                                        "<script>var popup = window.createPopup();\n"
                                        "popup.document.body.style.background = '" +
                                        Css(kPopupColour) +
                                        "';\n"
                                        "document.links[0].onclick = function () {"
                                        " popup.show(500, 0, 200, 100, document.links[0]); return false; };</script>");
  ASSERT_TRUE(LaunchWithPages({{"Index.html", page}}));
  ASSERT_TRUE(WaitForPage(kWaitingColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  const Spot inPopup{kLinkArea.x + 600, kLinkArea.y + 50};
  ASSERT_TRUE(WaitForPixel(inPopup.x, inPopup.y, kPopupColour));
  ClickAt(kPageProbeX, kPageProbeY);
  EXPECT_TRUE(WaitForPixel(inPopup.x, inPopup.y, kWaitingColour)) << "the popup stayed";
  EXPECT_TRUE(SaidNothing());
}

// window.close() of the whole view at the reader's click ends the program as the exit button
// does; called by the page on its own, it does nothing.
TEST_F(OldEngineScriptTest, ThePagesCloseAtTheReadersClickEndsTheProgram) {
  const std::string page = OneColourPage(
      kWaitingColour,
      LinkBlock("#", kLinkArea) + "<script>document.links[0].onclick = function () { window.close(); };</script>");
  ASSERT_TRUE(LaunchWithPages({{"Index.html", page}}));
  ASSERT_TRUE(WaitForPage(kWaitingColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  EXPECT_TRUE(ExitsWith(0));
}

TEST_F(OldEngineScriptTest, ThePagesCloseOnItsOwnIsIgnored) {
  const std::string page = OneColourPage(kWaitingColour,
                                         "<script>window.close(); setTimeout(function () { window.close();"
                                         " document.body.style.background = '" +
                                             Css(kMenuColour) + "'; }, 300);</script>");
  ASSERT_TRUE(LaunchWithPages({{"Index.html", page}}));
  ASSERT_TRUE(WaitForPage(kMenuColour, Toolbar::kHidden));
  EXPECT_TRUE(PageStays(kMenuColour, Toolbar::kHidden));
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
