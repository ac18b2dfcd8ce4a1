// A <select> of tens of thousands of options (the web view's own menu would hold the window
// for seconds to lay them out) opens as soon as the page has handed its options over, any of
// them can be picked with the pointer or the keys, and the window answers while it is open.
#include <signal.h>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// What the page turns once the reader has picked an option: one a little above the one that
// was chosen, the one after it, or the last one (any other turns it black).
constexpr Rgb kPickedAbove{0x20, 0x80, 0xc0};
constexpr Rgb kPickedNext{0xc0, 0x80, 0x20};
constexpr Rgb kPickedLast{0x90, 0x30, 0x90};

// What a reader tolerates between a click and what it asked for.
constexpr std::chrono::milliseconds kAnswerTime{1000};
// The list itself may come later: the page's process first collects its options for the
// viewer, which takes it a few tenths of a second, and seconds on a machine busy with other
// work. The window answers meanwhile; the web view's own menu of them would then freeze it,
// and take the toolbar's first click only to close.
constexpr std::chrono::milliseconds kListShows{4000};
constexpr std::chrono::milliseconds kEndingTime{2000};

// The select covers the link area, with the option 15,000 chosen; the list opens below it.
const std::string kChapter = OneColourPage(kChapterColour, R"(
<select id="s" style="position:absolute;left:100px;top:100px;width:300px;height:200px"></select>
<script>
  const s = document.getElementById('s');
  s.innerHTML = Array.from({length: 20000}, (_, i) => '<option>Bob ' + i).join('');
  s.selectedIndex = 15000;
  s.onchange = () => {
    const i = s.selectedIndex;
    document.body.style.background =
      i > 14900 && i < 15000 ? '#2080c0' : i == 15001 ? '#c08020' : i == 19999 ? '#903090' : '#000000';
  };
</script>)");

// Below the select, in the list once it is open: the list's rows, a few above the chosen one.
constexpr Spot kInTheList{250, 400};
constexpr Rect kRows{120, 380, 260, 200};

class LongSelectTest : public KitobTest {
 protected:
  ::testing::AssertionResult OpenTheList() {
    if (auto shown = LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                      {"Bob1.html", kChapter},
                                      {"Mundarija.mht", OneColourArchive(kContentsColour)}});
        !shown)
      return shown;
    if (auto chapter = LeaveHomeForChapter(kHomeColour, kChapterColour); !chapter) return chapter;
    ClickAt(kLinkClickX, kLinkClickY);
    if (!WaitUntil([&] { return ListIsOpen(); }, kListShows))
      return ::testing::AssertionFailure() << "no list within " << kListShows.count() << " ms of the click";
    return ::testing::AssertionSuccess();
  }
  // The list's rows show below the select, where the page has one colour.
  bool ListIsOpen() const { return HasMoreThanOneColour(Grab(kRows)); }
};

TEST_F(LongSelectTest, OpensAndTheToolbarAnswersWithinASecondWhileItIsOpen) {
  ASSERT_TRUE(OpenTheList());
  ClickButton(2);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kContentsColour, kAnswerTime));
  EXPECT_TRUE(WaitForPage(kContentsColour, Toolbar::kShown));
  EXPECT_FALSE(ListIsOpen()) << "the list outlived its page";
  EXPECT_TRUE(SaidNothing());
}

TEST_F(LongSelectTest, ASignalEndsTheProgramWhileTheListIsOpen) {
  ASSERT_TRUE(OpenTheList());
  kill(program().pid(), SIGTERM);
  EXPECT_TRUE(ExitsWith(0, kEndingTime));
}

enum class Reader { kClicksARow, kPressesDownAndReturn, kPressesEndAndReturn, kPressesEscape };

struct PickCase {
  const char* name;
  Reader reader;
  Rgb page;  // what the page shows afterwards
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class PickTest : public LongSelectTest, public ::testing::WithParamInterface<PickCase> {};

// The list opens with the chosen option in its middle, the rows above it in sight.
TEST_P(PickTest, ThePageGetsWhatTheReaderPicked) {
  const PickCase& c = GetParam();
  ASSERT_TRUE(OpenTheList());
  switch (c.reader) {
    case Reader::kClicksARow: ClickAt(kInTheList); break;
    case Reader::kPressesDownAndReturn:
      PressKeys({"Down"});
      PressKeys({"Return"});
      break;
    case Reader::kPressesEndAndReturn:
      PressKeys({"End"});
      PressKeys({"Return"});
      break;
    case Reader::kPressesEscape: PressKeys({"Escape"}); break;
  }
  EXPECT_TRUE(WaitUntil([&] { return !ListIsOpen(); }, kAnswerTime)) << "the list stayed open";
  if (c.page == kChapterColour)
    EXPECT_TRUE(PageStays(kChapterColour, Toolbar::kShown));
  else
    EXPECT_TRUE(WaitForPage(c.page, Toolbar::kShown));
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Picks, PickTest,
                         ::testing::Values(PickCase{"ARowClicked", Reader::kClicksARow, kPickedAbove},
                                           PickCase{"TheNextByTheKeys", Reader::kPressesDownAndReturn, kPickedNext},
                                           PickCase{"TheLastByTheKeys", Reader::kPressesEndAndReturn, kPickedLast},
                                           PickCase{"NoneAfterEscape", Reader::kPressesEscape, kChapterColour}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
