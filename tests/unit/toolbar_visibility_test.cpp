/*
 * Shows pages under different location names and checks whether the toolbar stays, how the page's
 * area changes with it and where the keyboard goes. When the engine notifies the window, the
 * location name is lower-cased into Edit1, and an exact match with a name such as index.html hides
 * the toolbar. Each test begins with Start(), and engine->Notify() repeats the notice for the page
 * already shown.
 */
#include "ViewerFixture.h"

using namespace vcl;

namespace {

struct NameCase {
  std::u16string locationName;
  bool toolbarVisible;
  std::string edit1Holds;
};

class ToolbarVisibility : public ViewerTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ToolbarVisibility, FollowsTheLowerCasedLocationName) {
  Start();
  engine->Show(u"Bob1.html");  // a page that shows the toolbar, so each case starts from there
  engine->Show(GetParam().locationName);
  EXPECT_EQ(Form1->GroupBox1->Visible(), GetParam().toolbarVisible);
  EXPECT_EQ(Form1->Edit1->Text(), GetParam().edit1Holds);
}

// Letter case does not matter but the name must match whole: "INDEX.HTML" hides the toolbar, while
// a path ending in Index.html, or the name with a space after it, leaves it shown.
INSTANTIATE_TEST_SUITE_P(
    Names, ToolbarVisibility,
    testing::Values(NameCase{u"Index.html", false, "index.html"}, NameCase{u"INDEX.HTML", false, "index.html"},
                    NameCase{u"index.html", false, "index.html"},
                    NameCase{u"Adabiyotlar.html", false, "adabiyotlar.html"},
                    NameCase{u"MuALLIFLAR.html", false, "mualliflar.html"},
                    NameCase{u"Mundarija.mht", true, "mundarija.mht"},
                    NameCase{u"/books/File/Index.html", true, "/books/file/index.html"},
                    NameCase{u"file:///books/File/Index.html", true, "file:///books/file/index.html"},
                    NameCase{u"Index.html ", true, "index.html "}, NameCase{u"", true, ""},
                    NameCase{u"Bob1.html", true, "bob1.html"}));

TEST_F(ViewerTest, ToolbarStartsVisibleWithEdit1HoldingItsDesignText) {
  Start();
  EXPECT_TRUE(Form1->GroupBox1->Visible());
  EXPECT_EQ(Form1->Edit1->Text(), "edit1");
}

TEST_F(ViewerTest, HidingTheToolbarGivesTheWholeWindowToThePageAndShowingItGivesItBack) {
  Start();
  engine->Show(u"Index.html");
  EXPECT_EQ(Form1->WebBrowser1->BoundsRect(), (TRect{0, 0, 1024, 768}));
  engine->Show(u"Mundarija.mht");
  // The rectangle is left, top, right, bottom: the toolbar takes the top 65 of 768 and leaves the
  // page 703.
  EXPECT_EQ(Form1->WebBrowser1->BoundsRect(), (TRect{0, 65, 1024, 768}));
  EXPECT_TRUE(backend->natives.at(Form1->GroupBox1)->visible);
}

TEST_F(ViewerTest, RepeatedNotificationsForTheSamePageChangeNothing) {
  Start();
  engine->Show(u"Index.html");
  FakeNative* page = backend->natives.at(Form1->WebBrowser1);
  // Counted after the first notice, which did resize the page; the three repeats must add nothing.
  const int boundsChanges = page->boundsChanges;
  for (int i = 0; i < 3; ++i) engine->Notify();
  EXPECT_EQ(page->boundsChanges, boundsChanges);
  EXPECT_FALSE(Form1->GroupBox1->Visible());
}

TEST_F(ViewerTest, AFailingLocationNameLeavesTheToolbarAsItWasAndTheProgramRunsOn) {
  Start();
  engine->Show(u"Index.html");
  engine->failLocationName = true;
  engine->Notify();
  EXPECT_FALSE(Form1->GroupBox1->Visible());
  // The failed read leaves both the toolbar and Edit1 as Index.html had set them.
  EXPECT_EQ(Form1->Edit1->Text(), "index.html");
  ASSERT_EQ(backend->errorBoxes.size(), 1u);
  EXPECT_EQ(backend->errorBoxes[0].second, "The location is not known.");

  engine->failLocationName = false;
  engine->Show(u"Bob2.html");
  EXPECT_TRUE(Form1->GroupBox1->Visible());
}

TEST_F(ViewerTest, HidingTheToolbarWhileAButtonHasTheKeyboardGivesItToThePage) {
  Start();
  Form1->Activated();
  // The edit field is out of sight, so the keyboard goes to the page, not to it.
  EXPECT_EQ(Form1->ActiveControl(), Form1->WebBrowser1);
  Form1->SpeedButton3->SetFocus();
  ASSERT_EQ(Form1->ActiveControl(), Form1->SpeedButton3);
  // Hiding the toolbar hides the focused button too, so the focus has to move on.
  engine->Show(u"Index.html");
  EXPECT_EQ(Form1->ActiveControl(), Form1->WebBrowser1);
  EXPECT_EQ(backend->focusLog.back(), "WebBrowser1");
}

}  // namespace
