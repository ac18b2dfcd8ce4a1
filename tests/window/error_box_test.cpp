// The error box says nothing on stderr, however its text is laid out.
#include "kitob_window_test.h"

namespace window_test {
namespace {

// `text` goes to the probe program as a single command-line argument, so a "\n" in it arrives as a
// real line break.
struct TextCase {
  const char* name;
  std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// Based on WindowTest, not KitobTest, because the box comes from its own small program and no book
// is laid out.
class ErrorBoxTest : public WindowTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ErrorBoxTest, ComesUpGoesWithOkAndSaysNothingOnStderr) {
  RunningProgram box(std::vector<std::string>{ERROR_BOX_PROBE_EXE, GetParam().text},
                     Surroundings{session().display_name(), session().bus_address()});
  const std::optional<Window> window = box.WaitForWindow(display(), kTimeout);
  ASSERT_TRUE(window) << "no error box came up";
  // Return goes to whichever window holds the input focus, so the key is pressed only once the box
  // is seen to have it.
  RequestActivation(display(), *window);
  ASSERT_TRUE(WaitUntil([&] { return HasInputFocus(display(), *window); }, kTimeout));
  PressKeys({"Return"});  // its OK button
  // Waiting for the exit first means that stderr is read when the program can write no more to it.
  EXPECT_EQ(box.WaitForExit(kTimeout), 0);
  EXPECT_EQ(box.ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxTest,
    ::testing::Values(
        TextCase{"OneLine", "Exception EReadError in module kitob.\nline 3: unknown class TSpeedKnob."},
        TextCase{"WrappedUnderAHeading",
                 "Exception EReadError in module kitob.\nline 3: unknown class TSpeedKnob, and a lot more "
                 "words so that the label has to wrap onto several lines of text in the box."},
        TextCase{"OneLongParagraph", std::string(60, 'x') + " " + std::string(60, 'y') + " " + std::string(60, 'z')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
