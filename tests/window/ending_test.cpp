// Told to end by a signal, the viewer ends as CHIQISH ends it, and none of its processes (web,
// network, sandbox, bus proxy) outlive it, also when a page's script never returns.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "kitob_window_test.h"
#include "processes.h"

namespace window_test {
namespace {

// Closing is quick: the web view's processes are ended and waited for within a bound; a signal
// ends the program within 2 s even when its window's thread is held up.
constexpr std::chrono::milliseconds kEndingTime{2000};

// The page's script never returns once the reader presses the mouse on it: the press on its
// link starts the loop, and the link's click that would follow is never taken.
const std::string kHungChapter =
    PageLinkingTo(kChapterColour, "Index.html") + "<script>document.onmousedown = () => { for (;;) {} };</script>";

enum class Ending { kSigterm, kSigint, kSighup, kChiqish, kAltF4 };

// The chapter the reader is on: a page, one whose script never returns, or a FIFO that nobody
// writes, which a program that opens it on its window's thread waits on for good.
enum class Chapter { kPage, kHangs, kFifo };

struct EndingCase {
  const char* name;
  Chapter chapter;
  Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

std::string Described(const std::vector<pid_t>& pids) {
  std::string text;
  for (pid_t pid : pids) text += " " + std::to_string(pid) + " (" + CommandName(pid) + ")";
  return text;
}

class EndingTest : public KitobTest, public ::testing::WithParamInterface<EndingCase> {
 protected:
  ::testing::AssertionResult End(Ending ending) {
    switch (ending) {
      case Ending::kSigterm: kill(program().pid(), SIGTERM); break;
      case Ending::kSigint: kill(program().pid(), SIGINT); break;
      case Ending::kSighup: kill(program().pid(), SIGHUP); break;
      case Ending::kChiqish: ClickButton(5); break;
      case Ending::kAltF4: return CloseWithAltF4();
    }
    return ExitsWith(0, kEndingTime);
  }
};

TEST_P(EndingTest, EndsWithCodeZeroAndLeavesNoProcess) {
  const EndingCase& c = GetParam();
  BookFolder book = BookFolder::WithPages(
      KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                  {"Bob1.html", c.chapter == Chapter::kHangs ? kHungChapter : OneColourPage(kChapterColour)}});
  if (c.chapter == Chapter::kFifo) {
    const std::filesystem::path chapter = book.folder() / "File" / "Bob1.html";
    std::filesystem::remove(chapter);
    ASSERT_EQ(mkfifo(chapter.c_str(), 0600), 0);
  }
  ASSERT_TRUE(Launch(std::move(book)));
  if (c.chapter == Chapter::kFifo) {
    ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
    ClickAt(kLinkClickX, kLinkClickY);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  } else {
    ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  }
  if (c.chapter == Chapter::kHangs) {
    ClickAt(kLinkClickX, kLinkClickY);
    ASSERT_TRUE(PageStays(kChapterColour, Toolbar::kShown)) << " (the page was to hang)";
  }
  std::vector<pid_t> processes = ProcessTree(program().pid());
  processes.erase(processes.begin());  // the program itself, which End() waits for
  ASSERT_FALSE(processes.empty()) << "the web view runs no process of its own";

  ASSERT_TRUE(End(c.ending));
  const std::vector<pid_t> left = StillAlive(processes, kEndingTime);
  EXPECT_TRUE(left.empty()) << "still running " << kEndingTime.count()
                            << " ms after the program ended:" << Described(left);
  EXPECT_EQ(program().ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingTest,
                         ::testing::Values(EndingCase{"Sigterm", Chapter::kPage, Ending::kSigterm},
                                           EndingCase{"Sigint", Chapter::kPage, Ending::kSigint},
                                           EndingCase{"Sighup", Chapter::kPage, Ending::kSighup},
                                           EndingCase{"SigtermOnAHungPage", Chapter::kHangs, Ending::kSigterm},
                                           EndingCase{"SigintOnAHungPage", Chapter::kHangs, Ending::kSigint},
                                           EndingCase{"SighupOnAHungPage", Chapter::kHangs, Ending::kSighup},
                                           EndingCase{"ChiqishOnAHungPage", Chapter::kHangs, Ending::kChiqish},
                                           EndingCase{"AltF4OnAHungPage", Chapter::kHangs, Ending::kAltF4},
                                           EndingCase{"SigtermOnAFifo", Chapter::kFifo, Ending::kSigterm},
                                           EndingCase{"SighupOnAFifo", Chapter::kFifo, Ending::kSighup}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
