// The reader's keys: the same answer whether the page let the key through or the keyboard
// is on the toolbar, and every row written so that a press can match it.
#include <set>
#include <sstream>

#include "ReaderKeys.h"
#include "ViewerFixture.h"

using namespace vcl;

namespace {

struct KeyCase {
  TKeyPress key;
  std::string does;       // "back", "forward", "quit", "find"…, or "" for nothing
  bool findOpen = false;  // the find bar is shown when the key is pressed
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  out << browser::ChordOf(c.key) << (c.key.InTextField ? " in a text field" : "");
  return out;
}

const TShiftState kAlt{TShift::ssAlt};
const TShiftState kCtrl{TShift::ssCtrl};
const TShiftState kCtrlShift{TShift::ssCtrl, TShift::ssShift};

const KeyCase kKeyCases[] = {
    {{"ArrowLeft", kAlt}, "back"},
    {{"ArrowLeft", kAlt, true}, "back"},
    {{"Backspace", {}}, "back"},
    {{"Backspace", {}, true}, ""},  // edits the text
    {{"Backspace", {TShift::ssShift}}, ""},
    {{"ArrowRight", kAlt}, "forward"},
    {{"ArrowLeft", {}}, ""},
    {{"ArrowLeft", {TShift::ssAlt, TShift::ssCtrl}}, ""},
    {{"ArrowLeft", {TShift::ssAlt, TShift::ssMeta}}, ""},
    {{"q", kCtrl}, "quit"},
    {{"Q", kCtrlShift}, "quit"},
    {{"q", kCtrl, true}, "quit"},
    {{"w", kCtrl}, "quit"},
    {{"q", {}}, ""},
    {{"q", kAlt}, ""},
    {{"q", {TShift::ssCtrl, TShift::ssAlt}}, ""},
    {{"f", kCtrl}, "find"},
    {{"F", kCtrlShift}, "find"},
    {{"f", kCtrl, true}, "find"},
    {{"f", {}}, ""},
    {{"/", {}}, "find"},
    {{"/", {}, true}, ""},  // typed into the field
    {{"F3", {}}, "find 1"},
    {{"F3", {TShift::ssShift}}, "find -1"},
    {{"F3", {}, true}, "find 1"},
    {{"Escape", {}}, "", false},  // nothing to close: the page or the toolkit has the key
    {{"Escape", {}}, "close find", true},
    {{"+", kCtrl}, "zoom 1"},
    {{"+", kCtrlShift}, "zoom 1"},
    {{"=", kCtrl}, "zoom 1"},
    {{"-", kCtrl}, "zoom -1"},
    {{"0", kCtrl}, "zoom 0"},
    {{"0", {}}, ""},
    {{"+", {}}, ""},
    {{"p", kCtrl}, "print"},
    {{"p", kCtrl, true}, "print"},
    {{"p", {}}, ""},
    // In a text field, the page's or the find bar's: the keys that edit text are the field's,
    // the rest answer as anywhere.
    {{"Escape", {}, true}, "close find", true},
    {{"F3", {TShift::ssShift}, true}, "find -1"},
    {{"w", kCtrl, true}, "quit"},
    {{"ArrowRight", kAlt, true}, "forward"},
    {{"+", kCtrl, true}, "zoom 1"},
    {{"-", kCtrl, true}, "zoom -1"},
    {{"0", kCtrl, true}, "zoom 0"},
    {{"a", kCtrl, true}, ""},
    {{"c", kCtrl, true}, ""},
    {{"v", kCtrl, true}, ""},
    {{"x", kCtrl, true}, ""},
    {{"z", kCtrl, true}, ""},
    {{"Home", {}, true}, ""},
    {{"End", {}, true}, ""},
    {{"ArrowLeft", {}, true}, ""},
    {{"Delete", {}, true}, ""},
    {{"q", {}, true}, ""},
};

class ReaderKeysTest : public ViewerTest, public testing::WithParamInterface<KeyCase> {
 protected:
  std::string Done() {
    if (Application->Terminated()) return "quit";
    if (engine->moves.empty()) return "";
    EXPECT_EQ(engine->moves.size(), 1u);
    return engine->moves.back();
  }
};

TEST_P(ReaderKeysTest, InThePage) {
  Start();
  engine->findOpen = GetParam().findOpen;
  const bool answered = engine->LetThrough(GetParam().key);
  EXPECT_EQ(Done(), GetParam().does);
  // What the program does not answer is the find bar's field's, or the toolkit's.
  EXPECT_EQ(answered, !GetParam().does.empty());
}

TEST_P(ReaderKeysTest, OnTheToolbar) {
  Start();
  engine->findOpen = GetParam().findOpen;
  bool taken = false;
  Application->Dispatch([&] { taken = Form1->ShortCut(GetParam().key); });
  EXPECT_EQ(Done(), GetParam().does);
  // A key the program does not answer is the focused control's, or the toolkit's.
  EXPECT_EQ(taken, !GetParam().does.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, ReaderKeysTest, testing::ValuesIn(kKeyCases));

TEST_F(ViewerTest, QuittingByKeyEndsTheProgramAsTheExitButtonDoes) {
  Start();
  engine->LetThrough({"q", {TShift::ssCtrl}});
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(backend->quitRequested);
  EXPECT_TRUE(backend->errorBoxes.empty());
}

TEST_F(ViewerTest, APageClosingItsWindowAtTheReadersClickEndsTheProgramAsTheExitButtonDoes) {
  Start();
  engine->CloseWindow();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(backend->quitRequested);
  EXPECT_TRUE(backend->errorBoxes.empty());
}

struct ChordCase {
  TKeyPress key;
  std::string chord;
};

TEST(ReaderKeyChords, NameTheModifiersInOneOrderAndTheCharacterAsTyped) {
  const ChordCase cases[] = {
      {{"+", kCtrlShift}, "Ctrl++"},  // Shift typed the "+"; the numeric pad's needs none
      {{"+", kCtrl}, "Ctrl++"},
      {{"Q", kCtrlShift}, "Ctrl+q"},
      {{"Tab", {TShift::ssShift}}, "Shift+Tab"},
      {{"F6", {TShift::ssShift, TShift::ssAlt, TShift::ssCtrl}}, "Ctrl+Alt+Shift+F6"},
      {{"ArrowLeft", {TShift::ssMeta, TShift::ssAlt}}, "Alt+Meta+ArrowLeft"},
      {{"Ж", {TShift::ssCtrl}}, "Ctrl+ж"},
  };
  for (const ChordCase& c : cases) EXPECT_EQ(browser::ChordOf(c.key), c.chord) << c.chord;
}

// A row's chord as a press would come: "Ctrl+Alt+x" is x with Ctrl and Alt held.
TKeyPress PressOf(std::string_view chord) {
  const std::pair<std::string_view, TShift> modifiers[] = {
      {"Ctrl+", TShift::ssCtrl}, {"Alt+", TShift::ssAlt}, {"Shift+", TShift::ssShift}, {"Meta+", TShift::ssMeta}};
  TKeyPress press;
  for (const auto& [name, shift] : modifiers)
    if (chord.starts_with(name) && chord.size() > name.size()) {
      press.Shift.insert(shift);
      chord.remove_prefix(name.size());
    }
  press.Key = chord;
  return press;
}

TEST(ReaderKeyChords, EveryRowIsWrittenAsAPressNamesIt) {
  std::set<std::string_view> seen;
  for (const browser::ReaderKey& row : browser::ReaderKeys()) {
    EXPECT_EQ(browser::ChordOf(PressOf(row.chord)), row.chord) << "no press ever matches this row";
    EXPECT_TRUE(seen.insert(row.chord).second) << row.chord << " has two rows";
  }
}

}  // namespace
