// A book whose own fonts lie in a folder of a medium that is slow or never answers (one below
// File, as a medium that holds a lookup holds every other in the same folder): the book's
// fonts are looked for from the program's start, so the window opens on the start page with
// the system's fonts, the toolbar answers within a second, and SIGTERM ends the program within
// two seconds, with exit code 0 and its run folder removed, while the look is still held.
#include <signal.h>

#include "failing_medium.h"
#include "kitob_window_test.h"
#include "wait.h"

namespace window_test {
namespace {

// What a reader tolerates.
constexpr std::chrono::milliseconds kAnswerTime{1000};
constexpr std::chrono::milliseconds kEndingTime{2000};

struct FontFolderCase {
  const char* name;
  Fault fault;
};

void PrintTo(const FontFolderCase& c, std::ostream* out) { *out << c.name; }

class BookFontsMediumTest : public KitobTest, public ::testing::WithParamInterface<FontFolderCase> {
 protected:
  void SetUp() override {
    if (const std::string why = FailingMedium::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    KitobTest::SetUp();
  }
};

class BookFontsBesideTheStartPageTest : public KitobTest {
 protected:
  void SetUp() override {
    if (const std::string why = FailingMedium::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    KitobTest::SetUp();
  }
};

TEST_P(BookFontsMediumTest, OpensTheBookWithTheSystemsFontsWhileTheToolbarAndSignalsAnswer) {
  BookFolder book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                                      {"Bob1.html", OneColourPage(kChapterColour)},
                                                      {"eski/shrift/milliy.ttf", "not read"}});
  FailingMedium medium(book.folder() / "File", {{"shrift", GetParam().fault}});
  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ClickButton(1);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour, kAnswerTime)) << "the toolbar's answer";

  kill(program().pid(), SIGTERM);
  EXPECT_TRUE(ExitsWith(0, kEndingTime));
  EXPECT_EQ(EntriesUnder(program().temp()), std::vector<std::string>{}) << "the run folder is left";
}

INSTANTIATE_TEST_SUITE_P(FontFolders, BookFontsMediumTest,
                         ::testing::Values(FontFolderCase{"NeverAnswers", Fault::kHangs},
                                           FontFolderCase{"IsSlow", Fault::kSlow}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fonts' folder directly in File, beside the start page: a medium that holds the look at
// one name of a folder holds the first look at every other name of it, so the start page is
// held too, as the rest of a medium is when part of it hangs. The reader is told so in the
// medium's time, and the window answers him meanwhile.
TEST_F(BookFontsBesideTheStartPageTest, TheReaderIsToldTheMediumDoesNotAnswer) {
  BookFolder book =
      BookFolder::WithPages(KITOB_EXE, {{"Index.html", OneColourPage(kHomeColour)}, {"shrift/milliy.ttf", "not read"}});
  FailingMedium medium(book.folder() / "File", {{"shrift", Fault::kHangs}});
  ASSERT_TRUE(Launch(std::move(book)));
  EXPECT_TRUE(WaitForOwnPage());
  MoveTo(ButtonCentre(2));
  EXPECT_TRUE(WaitUntil([&] { return CaptionColours(GrabScreen(display()))[1] == 'A'; }, kAnswerTime))
      << "the toolbar did not show the pointer over MUNDARIJA";

  kill(program().pid(), SIGTERM);
  EXPECT_TRUE(ExitsWith(0, kEndingTime));
  EXPECT_EQ(EntriesUnder(program().temp()), std::vector<std::string>{}) << "the run folder is left";
}

}  // namespace
}  // namespace window_test
