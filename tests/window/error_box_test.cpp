// The error box says nothing on stderr, however its text is laid out; and a path that names no
// book gets it, with the same words on stderr, and no window of the book.
#include "kitob_window_test.h"

namespace window_test {
namespace {

struct TextCase {
  const char* name;
  std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class ErrorBoxTest : public WindowTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ErrorBoxTest, ComesUpGoesWithOkAndSaysNothingOnStderr) {
  RunningProgram box(std::vector<std::string>{ERROR_BOX_PROBE_EXE, GetParam().text},
                     Surroundings{session().display_name(), session().bus_address()});
  const std::optional<Window> window = box.WaitForWindow(display(), kTimeout);
  ASSERT_TRUE(window) << "no error box came up";
  // A key press goes to the window that holds the input focus, so Return is sent only once the box
  // has it; pressed earlier, it could miss the box and the wait for the exit would run out.
  RequestActivation(display(), *window);
  ASSERT_TRUE(WaitUntil([&] { return HasInputFocus(display(), *window); }, kTimeout));
  PressKeys({"Return"});  // its OK button
  EXPECT_EQ(box.WaitForExit(kTimeout), 0);
  // Read after the exit, so that anything written while the box closes counts too.
  EXPECT_EQ(box.ErrorOutput(), "");
}

// The last text is 60 + 1 + 60 + 1 + 60 = 182 characters with only two spaces to break at. The
// lambda makes each case's name the end of its test's name, so names must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxTest,
    ::testing::Values(
        TextCase{"OneLine", "Exception EReadError in module kitob.\nline 3: unknown class TSpeedKnob."},
        TextCase{"WrappedUnderAHeading",
                 "Exception EReadError in module kitob.\nline 3: unknown class TSpeedKnob, and a lot more "
                 "words so that the label has to wrap onto several lines of text in the box."},
        TextCase{"OneLongParagraph", std::string(60, 'x') + " " + std::string(60, 'y') + " " + std::string(60, 'z')}),
    [](const auto& info) { return std::string(info.param.name); });

struct NotABookCase {
  const char* name;
  const char* given;  // in a folder holding bosh/hujjat.txt
  const char* said;   // what the reader is told was looked for
};

void PrintTo(const NotABookCase& c, std::ostream* out) { *out << c.name; }

// Takes no parameter itself, so that the parameterised test and the plain one below share the same
// folder.
class NotABookFixture : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    place_.Write("bosh/hujjat.txt", "x");
  }
  // The path is only joined, not normalised: the same string is handed to the program and then
  // looked for in its stderr.
  std::string In(const char* given) const { return place_.Path() + "/" + given; }
  TempFolder place_{"not-a-book"};
};

class NotABookTest : public NotABookFixture, public ::testing::WithParamInterface<NotABookCase> {
 protected:
  std::string Given() const { return In(GetParam().given); }
};

TEST_P(NotABookTest, SaysWhatWasLookedForWhereInTheBoxAndOnStderrAndEndsWithTwo) {
  RunningProgram run(std::vector<std::string>{KITOB_EXE, Given()}, SessionSurroundings());
  const std::optional<Window> box = run.WaitForWindow(display(), kTimeout);
  ASSERT_TRUE(box) << "no error box came up; stderr: " << run.ErrorOutput();
  EXPECT_EQ(WindowTitle(display(), *box), "kitob") << "the box is captioned by the application title";
  // Counted while the box is still up, since the program's windows go when it ends.
  EXPECT_EQ(ClientsOfProcess(display(), run.pid()).size(), 1u) << "a window besides the error box";
  EXPECT_NE(GeometryOnScreen(display(), *box), (Rect{0, 0, kScreenWidth, kScreenHeight}))
      << "the book's window came up";
  RequestActivation(display(), *box);
  ASSERT_TRUE(WaitUntil([&] { return HasInputFocus(display(), *box); }, kTimeout));
  PressKeys({"Return"});
  EXPECT_EQ(run.WaitForExit(kTimeout), 2);
  const std::string said = run.ErrorOutput();
  EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
  EXPECT_NE(said.find(Given()), std::string::npos) << "the path is not named: " << said;
  EXPECT_EQ(EntriesUnder(run.home()), std::vector<std::string>{});
  EXPECT_EQ(RunFoldersIn(run.temp()), std::vector<std::string>{}) << "the run left its folder behind";
}

// SetUp writes bosh/hujjat.txt, so "bosh" is a folder that holds no File, "yoq" does not exist at
// all, and "bosh/hujjat.txt" is a real file outside any File folder: three different messages, one
// exit code, 2.
INSTANTIATE_TEST_SUITE_P(Paths, NotABookTest,
                         ::testing::Values(NotABookCase{"FolderWithoutFile", "bosh", "jildida File jildi topilmadi"},
                                           NotABookCase{"NothingThere", "yoq", "degan jild yoki fayl yo'q"},
                                           NotABookCase{"FileInNoFileFolder", "bosh/hujjat.txt",
                                                        "hech bir kitobning File jildida emas"}),
                         [](const auto& info) { return std::string(info.param.name); });

using NotABookWithoutAScreenTest = NotABookFixture;

TEST_F(NotABookWithoutAScreenTest, StderrSaysItAlone) {
  // Unlike the runs above, this one is given no display or bus address, so the test presses no key
  // and the program has to end by itself.
  RunningProgram run(std::vector<std::string>{KITOB_EXE, In("bosh")}, Surroundings{});
  EXPECT_EQ(run.WaitForExit(kTimeout), 2);
  EXPECT_NE(run.ErrorOutput().find("jildida File jildi topilmadi"), std::string::npos) << run.ErrorOutput();
}

}  // namespace
}  // namespace window_test
