// Nothing outside the book's File folder is opened by the engine's routes, whatever a page asks
// for: a FIFO beside the executable, which nobody writes, stands for such a file; opening it
// would hold whoever opened it, and a probe hears every open. Nor is the program's own folder
// listed to find a name a climbing address asks for.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "FolderWatch.h"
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

struct ClimbingCase {
  const char* name;
  const char* address;  // as a page in File writes it
  bool leads_home;      // back into File, to the start page; otherwise to a page of ours
};

void PrintTo(const ClimbingCase& c, std::ostream* out) { *out << c.name; }

// Each address climbs out of File towards the program and what lies beside it, in the
// spellings a book's system read: "\" between folders, escaped dots and separators, other
// letter case, and back into File.
const ClimbingCase kClimbing[] = {
    {"Backslashes", "..\\kitob", false},
    {"BackslashesInOtherCase", "..\\KITOB.EXE", false},
    {"BackslashesToTheTop", "..\\..\\..\\..\\..\\..\\etc\\passwd", false},
    {"EscapedDots", "%2e%2e\\Kitob", false},
    {"EscapedDotsAndSlash", "%2e%2e%2fkitob", false},
    {"EscapedInCapitals", "%2E%2E%5C%2E%2E%5CFILE%5C..%5Cprobe.TXT", false},
    {"EscapedTwice", "%252e%252e%255ckitob", false},
    {"BackIntoFileInOtherCase", "sub\\..\\..\\file\\index.HTML", true},
};

class ClimbingAddressTest : public KitobTest, public ::testing::WithParamInterface<ClimbingCase> {};

// The chapter asks for the address as a picture, and turns green once it is answered; then the
// reader follows it as a link. The program's folder is watched meanwhile, and nothing in it is
// listed or opened.
TEST_P(ClimbingAddressTest, ListsAndOpensNothingInTheProgramsFolder) {
  const ClimbingCase& c = GetParam();
  std::ostringstream asking;
  asking << LinkBlock(c.address, kLinkArea) << "<img src=\"" << c.address
         << "\" onload=\"settled()\" onerror=\"settled()\"><script>function settled() { "
         << "document.body.style.background = 'rgb(" << int(kAsExpected.r) << "," << int(kAsExpected.g) << ","
         << int(kAsExpected.b) << ")'; }</script>";
  BookFolder book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                                      {"Bob1.html", OneColourPage(kTryingColour, asking.str())}});
  std::ofstream(book.folder() / "probe.txt") << "beside the program";
  const std::filesystem::path folder = book.folder();
  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  FolderWatch programs_folder(folder);
  ASSERT_TRUE(FollowLinkTo(kAsExpected)) << "the picture was answered";
  ClickAt(kLinkClickX, kLinkClickY);
  EXPECT_TRUE(c.leads_home ? WaitForPage(kHomeColour, Toolbar::kHidden) : WaitForOwnPage());
  std::vector<std::string> touched = programs_folder.Touched();
  std::erase(touched, "File");
  EXPECT_TRUE(touched.empty()) << "listed or opened in the program's folder: " << ::testing::PrintToString(touched);
  EXPECT_EQ(program().WaitForExit(std::chrono::milliseconds(0)), std::nullopt) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Addresses, ClimbingAddressTest, ::testing::ValuesIn(kClimbing),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
