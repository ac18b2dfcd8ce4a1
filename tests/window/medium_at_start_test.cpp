// A book named to the program on a medium that does not answer its first look (a pulled
// network share, a dying CD drive), before any window of the program exists: the reader is
// told so in the error box and on stderr within the time a medium is given, and the program
// ends with 2 and no run folder left; SIGTERM during that wait ends it within two seconds; and
// a medium that is only slow to wake opens the book.
#include <signal.h>

#include "failing_medium.h"
#include "kitob_window_test.h"

namespace window_test {
namespace {

// The medium's five seconds, and what the toolkit takes to show a box on a busy machine.
constexpr std::chrono::milliseconds kToldWithin{10000};
constexpr std::chrono::milliseconds kEndingTime{2000};
constexpr const char* kNoAnswer = "turgan disk 5 soniyada ham javob bermadi";

class MediumAtStartTest : public KitobTest {
 protected:
  void SetUp() override {
    if (const std::string why = FailingMedium::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    KitobTest::SetUp();
  }

  // The book's folder is the medium, so that looking for File in it is the first look held.
  BookFolder named_ = BookFolder::Apart({{"Index.html", OneColourPage(kHomeColour)}});
  std::string path_ = named_.folder().string();
};

TEST_F(MediumAtStartTest, AMediumThatNeverAnswersIsToldInTheBoxAndOnStderrAndEndsWithTwo) {
  FailingMedium medium(named_.folder(), {{"File", Fault::kHangs}});
  const auto started = std::chrono::steady_clock::now();
  RunningProgram run(std::vector<std::string>{KITOB_EXE, path_}, SessionSurroundings());
  const std::optional<Window> box = run.WaitForWindow(display(), kToldWithin);
  ASSERT_TRUE(box) << "no error box came up within " << kToldWithin.count() << " ms; stderr: " << run.ErrorOutput();
  EXPECT_LT(std::chrono::steady_clock::now() - started, kToldWithin);
  EXPECT_EQ(WindowTitle(display(), *box), "kitob");
  EXPECT_NE(GeometryOnScreen(display(), *box), (Rect{0, 0, kScreenWidth, kScreenHeight}))
      << "the book's window came up";
  RequestActivation(display(), *box);
  ASSERT_TRUE(WaitUntil([&] { return HasInputFocus(display(), *box); }, kTimeout));
  PressKeys({"Return"});
  EXPECT_EQ(run.WaitForExit(kTimeout), 2);
  const std::string said = run.ErrorOutput();
  EXPECT_NE(said.find(kNoAnswer), std::string::npos) << said;
  EXPECT_NE(said.find("\nThe medium of " + path_ + " does not answer"), std::string::npos)
      << "the detail is not beneath: " << said;
  EXPECT_EQ(RunFoldersIn(run.temp()), std::vector<std::string>{}) << "the run left its folder behind";
}

TEST_F(MediumAtStartTest, SigtermWhileTheMediumHoldsTheFirstLookEndsTheProgramWithinTwoSeconds) {
  FailingMedium medium(named_.folder(), {{"File", Fault::kHangs}});
  RunningProgram run(std::vector<std::string>{KITOB_EXE, path_}, SessionSurroundings());
  ASSERT_TRUE(medium.WaitUntilHolding(kTimeout)) << "the program never looked for File";
  kill(run.pid(), SIGTERM);
  EXPECT_EQ(run.WaitForExit(kEndingTime), 0);
  EXPECT_EQ(ClientsOfProcess(display(), run.pid()), std::vector<Window>{}) << "a window came up";
  EXPECT_EQ(RunFoldersIn(run.temp()), std::vector<std::string>{}) << "the run left its folder behind";
}

TEST_F(MediumAtStartTest, AMediumSlowToWakeOpensTheBook) {
  FailingMedium medium(named_.folder(), {{"File", Fault::kWakesSlowly}});
  ASSERT_TRUE(OpenBook(std::move(named_)));
  EXPECT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  EXPECT_TRUE(CloseWithAltF4());
}

}  // namespace
}  // namespace window_test
