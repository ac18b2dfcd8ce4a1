// A long run of the real program under real pointer events, on a book laid out like the sample
// one: the four page buttons and the pages' links, in a fixed pseudo-random order. Every command
// must end on its page with the toolbar as that page wants it and no error box; nothing may come
// on stderr, and the memory of the program's processes must stay where the first round left it.
//
// KITOB_SOAK_COMMANDS sets how many commands the run gives (make soak gives many).
#include <algorithm>
#include <cstdlib>
#include <random>

#include "kitob_window_test.h"
#include "process_memory.h"
#include "processes.h"

namespace window_test {
namespace {

constexpr int kCommandsByDefault = 1500;
constexpr int kFirstRound = 100;
// The web view's heap grows and shrinks with its collections; a leak of any size a reader
// would feel passes this within a few thousand commands. What is compared is the anonymous
// part of PSS, the processes' own memory: the shared part moves with whatever else the
// machine runs.
constexpr double kMemoryMargin = 0.25;

enum PageName { kIndex, kChapter1, kChapter2, kContents, kLiterature, kAuthors, kPageCount };

struct BookPage {
  const char* file;
  Rgb colour;
  Toolbar toolbar;
  std::vector<PageName> links;
};

const std::array<BookPage, kPageCount> kBook = {{
    {"Index.html", {0xc0, 0x40, 0x40}, Toolbar::kHidden, {kChapter1, kChapter2, kContents, kLiterature, kAuthors}},
    {"Bob1.html", {0x40, 0xa0, 0x40}, Toolbar::kShown, {kIndex, kContents, kChapter2}},
    {"Bob2.html", {0x30, 0x70, 0xa0}, Toolbar::kShown, {kIndex, kContents, kChapter1}},
    {"Mundarija.mht", {0x80, 0x50, 0x20}, Toolbar::kShown, {kChapter1, kChapter2, kLiterature, kAuthors, kIndex}},
    {"Adabiyotlar.html", {0xd0, 0xb0, 0x20}, Toolbar::kHidden, {kIndex, kContents, kChapter1}},
    {"MuALLIFLAR.html", {0x60, 0x60, 0xa0}, Toolbar::kHidden, {kIndex, kContents, kChapter2}},
}};

// What the first four buttons open.
constexpr std::array<PageName, 4> kButtonPages = {kIndex, kContents, kLiterature, kAuthors};

// Link blocks in a row, clear of the toolbar whether or not it shows.
Rect LinkArea(size_t link) { return {60 + static_cast<int>(link) * 180, 300, 140, 80}; }

// Where the toolbar would be, a page that hides it leads on to a chapter, so that clicks
// meant for the toolbar's buttons keep reaching pages.
constexpr Rect kToolbarStrip{0, 0, kScreenWidth, kToolbarHeight};

std::string PageBody(const BookPage& page) {
  std::string body;
  for (size_t i = 0; i < page.links.size(); ++i) body += LinkBlock(kBook[page.links[i]].file, LinkArea(i));
  if (page.toolbar == Toolbar::kHidden) body += LinkBlock(kBook[kChapter1].file, kToolbarStrip);
  return body;
}

std::vector<Page> SoakBook() {
  std::vector<Page> pages;
  for (const BookPage& page : kBook) {
    const std::string body = PageBody(page);
    const std::string html = OneColourPage(page.colour, body);
    pages.push_back({page.file, std::string(page.file).ends_with(".mht") ? ArchiveHolding(html) : html});
  }
  return pages;
}

int CommandCount() {
  const char* count = std::getenv("KITOB_SOAK_COMMANDS");
  return count ? std::atoi(count) : kCommandsByDefault;
}

int WebProcessesIn(const std::vector<pid_t>& tree) {
  return static_cast<int>(
      std::count_if(tree.begin(), tree.end(), [](pid_t pid) { return CommandName(pid) == "WebKitWebProces"; }));
}

class SoakTest : public KitobTest {
 protected:
  ::testing::AssertionResult StartOnChapter() {
    if (auto launched = LaunchWithPages(SoakBook()); !launched) return launched;
    if (auto home = WaitForPage(kBook[kIndex].colour, Toolbar::kHidden); !home) return home << " at the start";
    ClickLink(kIndex, 0);
    return OnPage(kChapter1);
  }

  void ClickLink(PageName on, size_t link) const {
    const Rect area = LinkArea(link);
    const int top = kBook[on].toolbar == Toolbar::kShown ? kToolbarHeight : 0;
    ClickAt(area.x + area.width / 2, top + area.y + area.height / 2);
  }

  ::testing::AssertionResult OnPage(PageName page) {
    if (auto shown = WaitForPage(kBook[page].colour, kBook[page].toolbar); !shown) {
      return shown << " on " << kBook[page].file;
    }
    if (const size_t windows = ClientsOfProcess(display(), program().pid()).size(); windows != 1) {
      return ::testing::AssertionFailure()
             << windows << " windows of the program on " << kBook[page].file << ": an error box came up";
    }
    return ::testing::AssertionSuccess();
  }

  // Any page of the book, once the program has settled on it.
  ::testing::AssertionResult SettlesOnAPage() {
    const auto settled = [&] {
      const Image screen = GrabScreen(display());
      return std::any_of(kBook.begin(), kBook.end(),
                         [&](const BookPage& page) { return bool(PageIsLaidOut(screen, page.colour, page.toolbar)); });
    };
    if (WaitUntil(settled, kTimeout)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no page of the book was laid out after " << kTimeout.count() << " ms";
  }
};

TEST_F(SoakTest, ThousandsOfCommandsEachEndOnTheirPageWithoutErrorsOrGrowth) {
  ASSERT_TRUE(StartOnChapter());
  std::mt19937 order(20240917);
  PageName current = kChapter1;
  TreeMemory after_first_round;
  const int commands = CommandCount();
  for (int command = 1; command <= commands; ++command) {
    const BookPage& page = kBook[current];
    const size_t buttons = page.toolbar == Toolbar::kShown ? kButtonPages.size() : 0;
    const size_t choice = std::uniform_int_distribution<size_t>(0, buttons + page.links.size() - 1)(order);
    PageName next;
    if (choice < buttons) {
      ClickButton(static_cast<int>(choice) + 1);
      next = kButtonPages[choice];
    } else {
      ClickLink(current, choice - buttons);
      next = page.links[choice - buttons];
    }
    ASSERT_TRUE(OnPage(next)) << " after command " << command << ", from " << page.file;
    current = next;
    if (command == kFirstRound) after_first_round = MemoryOfTree(program().pid());
  }
  const TreeMemory after_run = MemoryOfTree(program().pid());
  EXPECT_EQ(program().ErrorOutput(), "");
  if (commands >= kFirstRound) {
    EXPECT_LE(after_run.pss_anon_mib, after_first_round.pss_anon_mib * (1 + kMemoryMargin))
        << "the processes' own memory was " << after_first_round.pss_anon_mib << " MiB after " << kFirstRound
        << " commands and " << after_run.pss_anon_mib << " MiB after " << commands;
  }
  std::cout << commands << " commands; PSS of the process tree (its anonymous part) " << after_first_round.pss_mib
            << " (" << after_first_round.pss_anon_mib << ") MiB after " << kFirstRound << ", " << after_run.pss_mib
            << " (" << after_run.pss_anon_mib << ") MiB at the end\n";
}

TEST_F(SoakTest, FastClicksOnTheButtonsSayNothingAndLeaveOneWebProcess) {
  ASSERT_TRUE(StartOnChapter());
  std::mt19937 order(7);
  for (int click = 0; click < 400; ++click) {
    ClickButton(std::uniform_int_distribution<int>(1, 4)(order));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(SettlesOnAPage());
  EXPECT_EQ(WebProcessesIn(ProcessTree(program().pid())), 1);
  EXPECT_EQ(program().ErrorOutput(), "");
}

}  // namespace
}  // namespace window_test
