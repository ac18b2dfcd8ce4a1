// A film on a medium that fails as worn ones do: whatever its file does (reads fail, it ends
// early, every look at it is slow, it never answers), the toolbar answers within a second all
// along, a film that cannot be read tells its page so within the time a medium is given, and
// SIGTERM ends the program within two seconds, with exit code 0 and its run folder removed,
// also with a read of the film stuck on the medium.
#include <signal.h>

#include <sstream>

#include "Films.h"
#include "failing_medium.h"
#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr std::chrono::milliseconds kAnswerTime{1000};
constexpr std::chrono::milliseconds kEndingTime{2000};
// The medium's five seconds, and the player's own time to give up after them.
constexpr std::chrono::milliseconds kFilmGivesUp{15000};
constexpr Rgb kFilmFailedColour{0x90, 0x30, 0x70};
// Where the page shows that its film failed, clear of the places that tell which page shows.
constexpr int kFailedX = 750;
constexpr int kFailedY = 315;

struct FilmCase {
  const char* name;
  Fault fault;
  bool fails;  // the film is never played: its page hears the player's error
};

void PrintTo(const FilmCase& c, std::ostream* out) { *out << c.name; }

class FilmMediumTest : public KitobTest, public ::testing::WithParamInterface<FilmCase> {
 protected:
  void SetUp() override {
    if (const std::string why = FailingMedium::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    KitobTest::SetUp();
  }
};

TEST_P(FilmMediumTest, TheToolbarAndSignalsAnswerWhileTheFilmIsRead) {
  const FilmCase& c = GetParam();
  std::ostringstream film;
  // The error colours a block of its own: a read that fails at once may tell the page before
  // the chapter's colour has been seen.
  film << "<div id=failed style='position:fixed;left:" << kFailedX - 50 << "px;top:" << kFailedY - kToolbarHeight - 50
       << "px;width:100px;height:100px'></div>"
       << "<video src='kino.avi' autoplay width=320 height=240 onerror=\"failed.style.background = '"
       << kFilmFailedColour << "'\"></video>";
  BookFolder book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                                      {"Bob1.html", OneColourPage(kChapterColour, film.str())}});
  test_support::WriteTwoColourFilm(book.folder() / "File" / "kino.avi", 50, {0x20, 0xa0, 0xe0}, {0x20, 0xa0, 0xe0});
  FailingMedium medium(book.folder() / "File", {{"kino.avi", c.fault}});
  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));

  // While the player waits on the medium, the reader goes home and back.
  ClickButton(1);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour, kAnswerTime)) << "the toolbar's answer";
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  if (c.fails) {
    EXPECT_TRUE(WaitForPixel(kFailedX, kFailedY, kFilmFailedColour, kFilmGivesUp)) << "the film's error";
  }
  ClickButton(1);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour, kAnswerTime)) << "the toolbar's answer";

  kill(program().pid(), SIGTERM);
  EXPECT_TRUE(ExitsWith(0, kEndingTime));
  EXPECT_EQ(EntriesUnder(program().temp()), std::vector<std::string>{}) << "the run folder is left";
}

INSTANTIATE_TEST_SUITE_P(Faults, FilmMediumTest,
                         ::testing::Values(FilmCase{"ReadsFail", Fault::kFails, true},
                                           FilmCase{"EndsEarly", Fault::kEndsShort, true},
                                           FilmCase{"IsSlow", Fault::kSlow, false},
                                           FilmCase{"NeverAnswers", Fault::kHangs, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
