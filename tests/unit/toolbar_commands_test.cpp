/*
 * Clicks the toolbar's buttons and checks what the engine was asked to open, what the error boxes
 * say and when the program ends. Start() opens the start page and so puts the first entry into
 * engine->opened; a click that opens a page adds one more, and the counts in the tests rest on
 * that. Pages are opened under ProgramDir, which Start() fills from BookDir or from the
 * executable's folder.
 */
#include "Strings.h"
#include "ViewerFixture.h"

using namespace vcl;

namespace {

// Toolbar coordinates of a point inside each button, at the design text height.
struct ButtonCase {
  int x;
  std::string opens;
};

class ToolbarCommands : public ViewerTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ToolbarCommands, EachButtonOpensItsPageInTheBookFolder) {
  Start();
  // Must follow Start(), which sets ProgramDir itself.
  ProgramDir = "/books/";
  Click(GetParam().x, 36);
  ASSERT_EQ(engine->opened.size(), 2u);
  EXPECT_EQ(engine->opened.back(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarCommands,
                         testing::Values(ButtonCase{80, "/books/File/Index.html"},
                                         ButtonCase{250, "/books/File/Mundarija.mht"},
                                         ButtonCase{430, "/books/File/Adabiyotlar.html"},
                                         ButtonCase{600, "/books/File/MuALLIFLAR.html"}));

TEST_F(ViewerTest, StartPageIsIndexInTheExecutablesFolder) {
  Start();
  EXPECT_EQ(ProgramDir, ExtractFilePath(Application->ExeName()));
  ASSERT_EQ(engine->opened.size(), 1u);
  EXPECT_EQ(engine->opened[0], ProgramDir + "File/Index.html");
  Click(80, 36);
  EXPECT_EQ(engine->opened.back(), engine->opened[0]);
}

// The program entry names the book the reader gave; the window opens it as its own.
TEST_F(ViewerTest, ABookNamedOnTheCommandLineTakesTheExecutablesFolderPlace) {
  BookDir = "/media/cdrom/";
  Start();
  // The window took the folder over into ProgramDir during Start(), so the later click still opens
  // from it.
  BookDir.clear();
  EXPECT_EQ(ProgramDir, "/media/cdrom/");
  ASSERT_EQ(engine->opened.size(), 1u);
  EXPECT_EQ(engine->opened[0], "/media/cdrom/File/Index.html");
  Click(430, 36);
  EXPECT_EQ(engine->opened.back(), "/media/cdrom/File/Adabiyotlar.html");
}

TEST_F(ViewerTest, ANewTitleShowsOnTheWindowAndCaptionsTheErrorBox) {
  Start();
  const std::u16string before = Application->Title;
  Application->SetTitle(u"O\u02BBzbek tarixi");
  ASSERT_FALSE(backend->windows.empty());
  EXPECT_EQ(backend->windows[0]->title, "O\u02BBzbek tarixi");
  engine->failNavigate = true;
  Click(430, 36);
  // The error box already carries the new title, so the old one can go back before the checks.
  Application->SetTitle(before);
  ASSERT_EQ(backend->errorBoxes.size(), 1u);
  EXPECT_EQ(backend->errorBoxes[0].first, "O\u02BBzbek tarixi");
}

// A click needs the left button and a release over the button that was pressed. The first five
// tries each miss one of these, so opened keeps its single entry. Leaving the button and coming
// back before the release still counts.
TEST_F(ViewerTest, OnlyALeftButtonReleasedOverThePressedButtonClicks) {
  Start();
  Press(80, 36);
  Release(250, 36);  // over another button
  Press(80, 36);
  MoveTo(80, 200);
  Release(80, 200);  // outside the toolbar
  Click(80, 5);      // the toolbar's background, above the button
  Press(80, 36, TMouseButton::mbRight);
  Release(80, 36, TMouseButton::mbRight);
  Press(80, 36, TMouseButton::mbMiddle);
  Release(80, 36, TMouseButton::mbMiddle);
  EXPECT_EQ(engine->opened.size(), 1u);  // the start page only

  Press(80, 36);
  MoveTo(80, 200);
  MoveTo(81, 37);  // back over the button before the release
  Release(81, 37);
  EXPECT_EQ(engine->opened.size(), 2u);
}

// The start page and two clicks make three: the second click is not dropped for naming the same
// page.
TEST_F(ViewerTest, ADoubleClickOpensThePageTwice) {
  Start();
  Click(430, 36);
  Click(430, 36);
  EXPECT_EQ(engine->opened.size(), 3u);
}

TEST_F(ViewerTest, ExitButtonEndsTheProgramWithoutAsking) {
  Start();
  Click(750, 36);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(backend->quitRequested);
  EXPECT_TRUE(backend->errorBoxes.empty());
}

TEST_F(ViewerTest, AFailingStartPageIsReportedAndTheWindowStillComesUp) {
  // Set before Start(), because the start page is opened within it.
  failFirstNavigate = true;
  Start();
  ASSERT_EQ(backend->errorBoxes.size(), 1u);
  EXPECT_EQ(backend->errorBoxes[0].second, "The page cannot be opened.");
  EXPECT_EQ(Application->MainForm(), Form1);
  // ProgramDir is filled although opening the page failed, so the next click finds its folder.
  EXPECT_FALSE(ProgramDir.empty());
  Click(250, 36);
  EXPECT_EQ(engine->opened.back(), ProgramDir + "File/Mundarija.mht");
}

}  // namespace

namespace {

TEST_F(ViewerTest, AFailingButtonIsReportedAndTheToolbarGoesOnWorking) {
  Start();
  engine->failNavigate = true;
  Click(430, 36);
  ASSERT_EQ(backend->errorBoxes.size(), 1u);
  EXPECT_EQ(backend->errorBoxes[0].first, Utf16ToUtf8(Application->Title));
  EXPECT_EQ(backend->errorBoxes[0].second, "The page cannot be opened.");
  engine->failNavigate = false;
  MoveTo(600, 36);
  EXPECT_EQ(Colours(), "FFFAF");
  Click(600, 36);
  EXPECT_EQ(engine->opened.back(), ProgramDir + "File/MuALLIFLAR.html");
}

TEST_F(ViewerTest, AWindowThatCannotBeCreatedEndsTheProgramWithCodeOne) {
  Start();
  const int code = Application->ShowFatalException(EReadError("line 3: unknown class TSpeedKnob"));
  EXPECT_EQ(code, 1);
  ASSERT_EQ(backend->errorBoxes.size(), 1u);
  EXPECT_EQ(backend->errorBoxes[0].first, "Application Error");
  const std::string exe = Application->ExeName();
  // Cutting after the last slash leaves the module's bare name: "/opt/kitob" gives "kitob". The
  // message has no full stop of its own, so one is added at its end.
  EXPECT_EQ(backend->errorBoxes[0].second, "Exception EReadError in module " + exe.substr(exe.rfind('/') + 1) +
                                               ".\nline 3: unknown class TSpeedKnob.");
}

}  // namespace
