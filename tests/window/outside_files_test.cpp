// Nothing outside the book's File folder is opened by the engine's routes, whatever a page asks
// for: a FIFO beside the executable, which nobody writes, stands for such a file; opening it
// would hold whoever opened it, and a probe hears every open.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// An open the program makes comes well within this after the page asked for it.
constexpr std::chrono::milliseconds kOpeningTime{2000};

// A FIFO that tells whether anything opened it.
class FifoProbe {
 public:
  explicit FifoProbe(const std::filesystem::path& path) : path_(path) {
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("no FIFO at " + path.string());
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(watch_, path.c_str(), IN_OPEN);
  }
  ~FifoProbe() {
    // Whoever waits on it goes on.
    if (int end = open(path_.c_str(), O_WRONLY | O_NONBLOCK); end >= 0) close(end);
    close(watch_);
  }
  // A reader still waiting in its open is seen by a writer's open, which only succeeds then;
  // one whose open went through, by the open's event.
  bool Opened() const {
    if (int end = open(path_.c_str(), O_WRONLY | O_NONBLOCK); end >= 0) {
      close(end);
      return true;
    }
    char events[4096];
    return read(watch_, events, sizeof events) > 0;
  }

 private:
  std::filesystem::path path_;
  int watch_ = -1;
};

struct OutsideCase {
  const char* name;
  const char* script;  // PROBE stands for the probe's file: address
  bool reader_clicks;  // on a link the script made over the link area
};

void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.name; }

const OutsideCase kOutside[] = {
    {"WindowOpen", "window.open('PROBE');", false},
    {"MoveOfThePage", "location.href = 'PROBE';", false},
    {"LinkTheReaderClicks", "makeLink('PROBE');", true},
    {"LinkForANewWindowTheReaderClicks", "makeLink('PROBE').target = '_blank';", true},
};

class OutsideFilesTest : public KitobTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideFilesTest, TheFileBesideTheProgramIsNeverOpened) {
  const OutsideCase& c = GetParam();
  BookFolder book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", ""}});
  const std::filesystem::path probe_path = book.folder() / "probe";
  std::string script = c.script;
  script.replace(script.find("PROBE"), 5, "file://" + probe_path.string());
  std::ostringstream page;
  page << "<script>function makeLink(href) { const link = Object.assign(document.createElement('a'), {href});"
       << "link.style = 'position:absolute;display:block;left:" << kLinkArea.x << "px;top:" << kLinkArea.y
       << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height << "px';"
       << "document.body.append(link); return link; }\n"
       << (c.reader_clicks ? script : "setTimeout(() => { " + script + " }, 300);") << "</script>";
  std::ofstream(book.folder() / "File" / "Index.html") << OneColourPage(kHomeColour, page.str());
  FifoProbe probe(probe_path);
  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  if (c.reader_clicks) ClickAt(kLinkClickX, kLinkClickY);
  std::this_thread::sleep_for(kOpeningTime);
  EXPECT_FALSE(probe.Opened()) << "the file beside the program was opened";
  EXPECT_EQ(program().WaitForExit(std::chrono::milliseconds(0)), std::nullopt) << "the program ended";
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Routes, OutsideFilesTest, ::testing::ValuesIn(kOutside),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
