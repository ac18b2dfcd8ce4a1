// The keyboard's way through the window: Tab and Shift+Tab through the toolbar's buttons and
// the page, round and never to nothing; F6 between the toolbar and the page; Left and Right
// along the toolbar; Enter and Space press the button that has the keyboard.
#include "Strings.h"
#include "ViewerFixture.h"

using namespace vcl;

namespace {

class KeyboardTest : public ViewerTest {
 protected:
  // Bob1.html keeps the toolbar in view, so Tab has buttons to go to, and Activated() gives the
  // keyboard its first holder.
  void StartOnChapter() {
    Start();
    engine->Show(u"Bob1.html");
    Form1->Activated();
  }
  // Who has the keyboard: "1" to "5" for a button, "page", or "" for nothing.
  std::string Holder() {
    TControl* active = Form1->ActiveControl();
    if (active == Form1->WebBrowser1) return "page";
    for (int n = 1; n <= 5; ++n)
      if (active == Button(n)) return std::to_string(n);
    return active ? active->Name : "";
  }
  // Moves the focus step by step through the application's dispatch and notes the holder after
  // each step, so from button 1 three steps back read "page 5 4".
  std::string Tabs(bool forward, int count) {
    std::string path;
    for (int i = 0; i < count; ++i) {
      Application->Dispatch([&] { Form1->FocusNext(forward); });
      path += (path.empty() ? "" : " ") + Holder();
    }
    return path;
  }
  // Hides the Press(x, y) that the pointer tests use, so within these tests Press means a key. The
  // result tells whether the window took it.
  bool Press(const std::string& key, TShiftState shift = {}) {
    bool taken = false;
    Application->Dispatch([&] { taken = Form1->KeyPressed({key, shift}); });
    return taken;
  }
};

TEST_F(KeyboardTest, TheWindowComesUpWithTheKeyboardInThePage) {
  StartOnChapter();
  EXPECT_EQ(Holder(), "page");
  EXPECT_TRUE(engine->entered.empty()) << "the page keeps its own place";
}

// Seven steps forward from the page pass the five buttons, enter the page on the sixth and reach
// button 1 on the seventh. The engine notes an entry when Tab lands on the page, "first" going
// forward and "last" going back.
TEST_F(KeyboardTest, TabGoesThroughTheButtonsAndThePageRound) {
  StartOnChapter();
  EXPECT_EQ(Tabs(true, 7), "1 2 3 4 5 page 1");
  EXPECT_EQ(engine->entered, std::vector<std::string>{"first"});
  EXPECT_EQ(Tabs(false, 3), "page 5 4");
  EXPECT_EQ(engine->entered, (std::vector<std::string>{"first", "last"}));
}

// With Index.html the toolbar is hidden and the page is the one stop, so each of the three steps
// enters it again and adds its own entry.
TEST_F(KeyboardTest, WithoutTheToolbarTabComesBackToThePagesFirstControl) {
  Start();
  engine->Show(u"Index.html");
  Form1->Activated();
  EXPECT_EQ(Tabs(true, 2), "page page");
  EXPECT_EQ(Tabs(false, 1), "page");
  EXPECT_EQ(engine->entered, (std::vector<std::string>{"first", "first", "last"}));
}

TEST_F(KeyboardTest, F6GoesBetweenThePageAndTheToolbar) {
  StartOnChapter();
  engine->LetThrough({"F6", {}});
  EXPECT_EQ(Holder(), "1");
  Form1->SpeedButton4->SetFocus();
  EXPECT_TRUE(Press("F6"));
  EXPECT_EQ(Holder(), "page");
  EXPECT_TRUE(engine->entered.empty()) << "the page is come back to where it was left";

  engine->Show(u"Index.html");  // no toolbar: the keyboard stays in the page
  engine->LetThrough({"F6", {}});
  EXPECT_EQ(Holder(), "page");
}

// Starting at button 1, two steps right reach 2 and 3, then three steps left pass 2 and 1 and wrap
// to 5, hence "23215".
TEST_F(KeyboardTest, LeftAndRightGoAlongTheToolbarRound) {
  StartOnChapter();
  Form1->SpeedButton1->SetFocus();
  std::string path;
  for (const char* key : {"ArrowRight", "ArrowRight", "ArrowLeft", "ArrowLeft", "ArrowLeft"}) {
    EXPECT_TRUE(Press(key));
    path += Holder();
  }
  EXPECT_EQ(path, "23215");
  EXPECT_FALSE(Press("ArrowRight", {TShift::ssShift}));
  EXPECT_EQ(Holder(), "5");
}

struct PressCase {
  int button;
  const char* key;
  const char* opens;  // nullptr: the program ends
};

class ButtonKeyTest : public KeyboardTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ButtonKeyTest, PressesTheButtonThatHasTheKeyboard) {
  StartOnChapter();
  // Set after the start, which fills ProgramDir with the executable's folder.
  ProgramDir = "/books/";
  Button(GetParam().button)->SetFocus();
  EXPECT_TRUE(Press(GetParam().key));
  // The exit button opens nothing, and a null opens must not reach the string comparison below.
  if (!GetParam().opens) {
    EXPECT_TRUE(Application->Terminated());
    return;
  }
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(engine->opened.back(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         testing::Values(PressCase{1, "Enter", "/books/File/Index.html"},
                                         PressCase{2, " ", "/books/File/Mundarija.mht"},
                                         PressCase{3, "Enter", "/books/File/Adabiyotlar.html"},
                                         PressCase{4, " ", "/books/File/MuALLIFLAR.html"},
                                         PressCase{5, "Enter", nullptr}, PressCase{5, " ", nullptr}));

// Backspace is answered as the reader's back move even with a button focused; opened still holds
// just the start page, so the button was not pressed.
TEST_F(KeyboardTest, APressOnAButtonTypesNothingAndOtherKeysAreTheReadersKeys) {
  StartOnChapter();
  Form1->SpeedButton2->SetFocus();
  EXPECT_FALSE(Press("a"));
  EXPECT_TRUE(Press("Backspace"));
  EXPECT_EQ(engine->moves, std::vector<std::string>{"back"});
  EXPECT_EQ(engine->opened.size(), 1u);
}

}  // namespace
