// A book on a medium that fails as worn ones do (a scratched CD, a dying drive, a pulled
// network share): whatever a file of it does (reads fail, it ends early, every look at it is
// slow, it never answers), the reader gets a page of ours below the toolbar within the time a
// medium is given, the toolbar answers within a second of a click all along, also while the
// medium holds a request, and SIGTERM ends the program within two seconds, with exit code 0
// and its run folder removed, also with a worker of its own stuck on the medium.
#include <signal.h>

#include "failing_medium.h"
#include "kitob_window_test.h"

namespace window_test {
namespace {

// What a reader tolerates.
constexpr std::chrono::milliseconds kAnswerTime{1000};
constexpr std::chrono::milliseconds kEndingTime{2000};

// Where the faulty file is met: the contents (an archive) from the toolbar, or a page the
// chapter links to.
enum class Reached { kByTheToolbar, kByALink };

// The chapter's link lies away from the start page's, so that the reader's press on it
// moments after the one that opened the chapter is not taken for a double click.
constexpr Rect kChapterLinkArea{500, 300, 200, 200};
constexpr Spot kChapterLinkSpot{600, 400};

struct MediumCase {
  const char* name;
  Fault fault;
  Reached reached;
};

void PrintTo(const MediumCase& c, std::ostream* out) { *out << c.name; }

class FailingMediumTest : public KitobTest, public ::testing::WithParamInterface<MediumCase> {
 protected:
  void SetUp() override {
    if (const std::string why = FailingMedium::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    KitobTest::SetUp();
  }

  // From the chapter, to the faulty file; a button is pressed once the toolbar shows the
  // pointer over it, as the reader sees it.
  ::testing::AssertionResult GoToTheFaultyFile(Reached reached) const {
    if (reached == Reached::kByALink) {
      ClickAt(kChapterLinkSpot);
      return ::testing::AssertionSuccess();
    }
    if (auto over = PointAt(2); !over) return over;
    ClickButton(2);
    return ::testing::AssertionSuccess();
  }

  // Moves the pointer over the button and waits until its caption shows it there.
  ::testing::AssertionResult PointAt(int button) const {
    MoveTo(ButtonCentre(button));
    if (WaitUntil([&] { return CaptionColours(GrabScreen(display()))[button - 1] == 'A'; }, kTimeout))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "button " << button << "'s caption did not show the pointer over it";
  }

  const char* FaultyName(Reached reached) const {
    return reached == Reached::kByTheToolbar ? "Mundarija.mht" : "Bob2.html";
  }
};

TEST_P(FailingMediumTest, GetsAPageOfOursWhileTheToolbarAndSignalsAnswer) {
  const MediumCase& c = GetParam();
  BookFolder book = BookFolder::WithPages(
      KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                  {"Bob1.html", OneColourPage(kChapterColour, LinkBlock("Bob2.html", kChapterLinkArea))},
                  {"Bob2.html", OneColourPage(kLiteratureColour)},
                  {"Mundarija.mht", OneColourArchive(kContentsColour)}});
  FailingMedium medium(book.folder() / "File", {{FaultyName(c.reached), c.fault}});
  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));

  // The reader does not wait for the medium and goes on at once.
  ASSERT_TRUE(GoToTheFaultyFile(c.reached));
  ASSERT_TRUE(PointAt(1));
  ClickButton(1);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour, kAnswerTime)) << "the toolbar's answer";
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));

  // The reader waits, and is told.
  ASSERT_TRUE(GoToTheFaultyFile(c.reached));
  ASSERT_TRUE(WaitForOwnPage());
  ClickButton(1);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour, kAnswerTime)) << "the toolbar's answer";

  kill(program().pid(), SIGTERM);
  EXPECT_TRUE(ExitsWith(0, kEndingTime));
  EXPECT_EQ(EntriesUnder(program().temp()), std::vector<std::string>{}) << "the run folder is left";
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingMediumTest,
                         ::testing::Values(MediumCase{"ContentsReadsFail", Fault::kFails, Reached::kByTheToolbar},
                                           MediumCase{"ContentsEndsEarly", Fault::kEndsShort, Reached::kByTheToolbar},
                                           MediumCase{"ContentsIsSlow", Fault::kSlow, Reached::kByTheToolbar},
                                           MediumCase{"ContentsNeverAnswers", Fault::kHangs, Reached::kByTheToolbar},
                                           MediumCase{"PageReadsFail", Fault::kFails, Reached::kByALink},
                                           MediumCase{"PageEndsEarly", Fault::kEndsShort, Reached::kByALink},
                                           MediumCase{"PageIsSlow", Fault::kSlow, Reached::kByALink},
                                           MediumCase{"PageNeverAnswers", Fault::kHangs, Reached::kByALink}),
                         [](const auto& info) { return std::string(info.param.name); });

// The medium holds some of a book's files for good while the rest answer: a contents archive
// whose read stalls on a bad sector, or the pictures of a page in a folder the medium holds.
// What the medium holds gets our page in its time; every other file comes as on a sound
// medium, neither waiting for what is held nor being taken for held itself.
class HeldFilesTest : public KitobTest {
 protected:
  void SetUp() override {
    if (const std::string why = FailingMedium::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    KitobTest::SetUp();
  }
  void EndsWithinTwoSeconds() {
    kill(program().pid(), SIGTERM);
    EXPECT_TRUE(ExitsWith(0, kEndingTime));
    EXPECT_EQ(EntriesUnder(program().temp()), std::vector<std::string>{}) << "the run folder is left";
  }
};

// Enough of a page that its archive's index is read past the medium's bad sector.
const std::string kPastTheBadSector = "<!--" + std::string(100 * 1024, '-') + "-->";

TEST_F(HeldFilesTest, AnArchiveWhoseReadStallsHoldsNoOtherArchive) {
  BookFolder book = BookFolder::WithPages(
      KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                  {"Bob1.html", OneColourPage(kChapterColour, LinkBlock("Bob2.mht", kChapterLinkArea))},
                  {"Bob2.mht", OneColourArchive(kLiteratureColour)},
                  {"Mundarija.mht", ArchiveHolding(OneColourPage(kContentsColour, kPastTheBadSector))}});
  FailingMedium medium(book.folder() / "File", {{"Mundarija.mht", Fault::kStalls}});
  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ClickButton(2);
  ASSERT_TRUE(WaitForOwnPage()) << "the held contents";
  ClickButton(1);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour, kAnswerTime)) << "the toolbar's answer";
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  // Another archive, read while the contents' read is still held.
  ClickAt(kChapterLinkSpot);
  EXPECT_TRUE(WaitForPage(kLiteratureColour, Toolbar::kShown)) << "the other archive waited for the held one";
  EndsWithinTwoSeconds();
}

TEST_F(HeldFilesTest, PicturesTheMediumHoldsKeepNoOtherFileWaiting) {
  // More pictures than GLib's shared pool has workers, each in a folder of its own.
  constexpr int kPictures = 40;
  std::string pictures;
  std::vector<Page> pages;
  for (int i = 1; i <= kPictures; ++i) {
    const std::string picture = "rasm" + std::to_string(i) + "/surat.png";
    pictures += "<img src='" + picture + "' width=1 height=1>";
    pages.push_back({picture, "held"});
  }
  pages.push_back({"Index.html", PageLinkingTo(kHomeColour, "Bob1.html") + pictures});
  pages.push_back({"Bob1.html", OneColourPage(kChapterColour)});
  pages.push_back({"Mundarija.mht", OneColourArchive(kContentsColour)});
  BookFolder book = BookFolder::WithPages(KITOB_EXE, pages);
  FailingMedium medium(book.folder() / "File", {{"surat.png", Fault::kHangs}});
  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kChapterColour, kAnswerTime)) << "the link's answer";
  ClickButton(2);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kContentsColour, kAnswerTime)) << "the toolbar's answer";
  EndsWithinTwoSeconds();
}

}  // namespace
}  // namespace window_test
