// Whatever a page does to its web process, the reader moves on: a page whose script never
// ends and a web process that dies are replaced by a page of the viewer's own, with the
// toolbar, and every command goes on working.
#include <signal.h>

#include <optional>
#include <thread>

#include "kitob_window_test.h"
#include "processes.h"

namespace window_test {
namespace {

// Paints, then never yields again.
constexpr const char* kNeverEnds = "<script>setTimeout(() => { for (;;) {} }, 300)</script>";

// The web view's default colour for a link, which the viewer's pages keep.
bool IsLinkColour(Rgb c) { return c.b >= 150 && c.r <= 100 && c.g <= 100; }

// The middle of the link text in the web view, if there is one.
std::optional<Spot> LinkOn(const Image& screen) {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = kWebViewBelowToolbar.y; y < kWebViewBelowToolbar.bottom(); ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!IsLinkColour(screen.At(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Spot{(left + right) / 2, (top + bottom) / 2};
}

enum class Link { kNone, kToReopen };

// One of the viewer's own pages below the toolbar, drawn in full, with a link or none.
::testing::AssertionResult OwnPageIsShownWith(const Image& screen, Link link) {
  if (auto shown = OwnPageIsShown(screen); !shown) return shown;
  if (auto toolbar = ToolbarIsDrawn(screen); !toolbar) return toolbar;
  if (LinkOn(screen).has_value() != (link == Link::kToReopen)) {
    return ::testing::AssertionFailure() << (link == Link::kToReopen ? "no link on the page"
                                                                     : "a link on the page");
  }
  return ::testing::AssertionSuccess();
}

class TrappedPageTest : public KitobTest {
 protected:
  // The start page links to the chapter; `trap` is added to one of them.
  ::testing::AssertionResult LaunchWith(const std::string& trapped_page, const std::string& trap) {
    const auto with = [&](const std::string& page) { return page == trapped_page ? trap : ""; };
    return LaunchWithPages(
        {{"Index.html", OneColourPage(kHomeColour, LinkBlock("Bob1.html", kLinkArea) + with("Index.html"))},
         {"Bob1.html", OneColourPage(kChapterColour, with("Bob1.html"))},
         {"Mundarija.mht", OneColourArchive(kContentsColour)}});
  }
  // An endless loop keeps the page's web process wanting the processor, where a page that is
  // shown sleeps; on a busy machine it may get little of it.
  ::testing::AssertionResult WaitUntilTheLoopRuns() {
    constexpr std::chrono::milliseconds kSpan{500};
    const std::set<pid_t> web = WebProcesses();
    if (web.size() != 1) return ::testing::AssertionFailure() << web.size() << " web processes, not one";
    std::chrono::milliseconds wanted{0};
    const bool spins = WaitUntil(
        [&] {
          const auto before = TimeWantingTheProcessor(*web.begin());
          std::this_thread::sleep_for(kSpan);
          wanted = TimeWantingTheProcessor(*web.begin()) - before;
          return wanted >= kSpan / 2;
        },
        kTimeout);
    if (spins) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the web process wanted the processor no more than " << wanted.count()
                                         << " ms of " << kSpan.count() << ": the page's script does not run";
  }
  // Waits for the start page, or goes on to the chapter.
  ::testing::AssertionResult ReachPage(const std::string& page) {
    if (page == "Index.html") return WaitForPage(kHomeColour, Toolbar::kHidden);
    return LeaveHomeForChapter(kHomeColour, kChapterColour);
  }
  ::testing::AssertionResult WaitForOwnPageWith(Link link) const {
    ::testing::AssertionResult shown = ::testing::AssertionFailure();
    if (WaitUntil([&] { return bool(shown = OwnPageIsShownWith(GrabScreen(display()), link)); }, kTimeout)) {
      return shown;
    }
    return shown << ", after " << kTimeout.count() << " ms";
  }
};

struct HungCase {
  const char* name;
  const char* hung_page;
  std::optional<int> button;  // the reader's move: a toolbar button, or a click on the page
  std::optional<Rgb> opens;   // the page that shows then, or one of ours
  Toolbar toolbar;
};

void PrintTo(const HungCase& c, std::ostream* out) { *out << c.name; }

class HungPageTest : public TrappedPageTest, public ::testing::WithParamInterface<HungCase> {};

TEST_P(HungPageTest, TheReadersMoveGetsThroughWithinSeconds) {
  const HungCase& c = GetParam();
  ASSERT_TRUE(LaunchWith(c.hung_page, kNeverEnds));
  ASSERT_TRUE(ReachPage(c.hung_page));
  ASSERT_TRUE(WaitUntilTheLoopRuns());
  if (c.button) {
    ClickButton(*c.button);
  } else {
    ClickAt(kPageProbeX, kPageProbeY);
  }
  if (c.opens) {
    ASSERT_TRUE(WaitForPage(*c.opens, c.toolbar));
  } else {
    ASSERT_TRUE(WaitForOwnPageWith(Link::kNone)) << " in place of the page that stopped answering";
    ClickButton(2);
    EXPECT_TRUE(WaitForPage(kContentsColour, Toolbar::kShown)) << " after the page of ours";
  }
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, HungPageTest,
    ::testing::Values(
        HungCase{"ChapterThenMundarija", "Bob1.html", 2, kContentsColour, Toolbar::kShown},
        HungCase{"ChapterThenBoshSahifa", "Bob1.html", 1, kHomeColour, Toolbar::kHidden},
        HungCase{"ChapterThenAClickOnIt", "Bob1.html", std::nullopt, std::nullopt, Toolbar::kShown},
        // The start page hides the toolbar: the page of ours is the reader's way out.
        HungCase{"StartPageThenAClickOnIt", "Index.html", std::nullopt, std::nullopt, Toolbar::kShown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrappedPageTest, ChiqishEndsTheProgramUnderAHungPage) {
  ASSERT_TRUE(LaunchWith("Bob1.html", kNeverEnds));
  ASSERT_TRUE(ReachPage("Bob1.html"));
  ASSERT_TRUE(WaitUntilTheLoopRuns());
  ClickButton(5);
  EXPECT_TRUE(ExitsWith(0));
  EXPECT_TRUE(SaidNothing());
}

struct CrashCase {
  const char* name;
  const char* page;
  Rgb colour;
  Toolbar toolbar;
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

class CrashedPageTest : public TrappedPageTest, public ::testing::WithParamInterface<CrashCase> {
 protected:
  ::testing::AssertionResult KillTheWebProcess() {
    const std::set<pid_t> web = WebProcesses();
    if (web.size() != 1) return ::testing::AssertionFailure() << web.size() << " web processes, not one";
    kill(*web.begin(), SIGKILL);
    return ::testing::AssertionSuccess();
  }
};

TEST_P(CrashedPageTest, OurPageSaysSoAndReopensThePageAndTheToolbarGoesOn) {
  const CrashCase& c = GetParam();
  ASSERT_TRUE(LaunchWith("", ""));
  ASSERT_TRUE(ReachPage(c.page));

  ASSERT_TRUE(KillTheWebProcess());
  ASSERT_TRUE(WaitForOwnPageWith(Link::kToReopen)) << " in place of the page whose web process died";
  ClickAt(*LinkOn(GrabScreen(display())));
  ASSERT_TRUE(WaitForPage(c.colour, c.toolbar)) << " after the link that opens the page again";

  ASSERT_TRUE(KillTheWebProcess()) << " a second time";
  ASSERT_TRUE(WaitForOwnPageWith(Link::kToReopen)) << " the second time";
  ClickButton(2);
  EXPECT_TRUE(WaitForPage(kContentsColour, Toolbar::kShown)) << " after the page of ours";
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Pages, CrashedPageTest,
                         ::testing::Values(CrashCase{"UnderAChapter", "Bob1.html", kChapterColour, Toolbar::kShown},
                                           CrashCase{"UnderTheStartPage", "Index.html", kHomeColour,
                                                     Toolbar::kHidden}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
