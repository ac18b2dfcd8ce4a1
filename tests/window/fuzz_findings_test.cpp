// The archives the fuzzers once failed on (browser/archive/fuzz/found), and one of nothing but
// empty parts, each as a book's contents: MUNDARIJA shows something, the toolbar answers within
// a second of the next click, the program's memory stays far from what a reader's machine has,
// and SIGTERM ends it within two seconds with exit code 0.
#include <signal.h>

#include <fstream>
#include <sstream>

#include "kitob_window_test.h"
#include "process_memory.h"
#include "wait.h"

namespace window_test {
namespace {

constexpr std::chrono::milliseconds kAnswerTime{1000};
constexpr std::chrono::milliseconds kEndingTime{2000};
constexpr std::chrono::milliseconds kShowingTime{10000};
// Far above what the viewer and its web process hold on any of these, far below a machine:
// one of them once made the viewer allocate until it died.
constexpr double kMemoryWallMib = 1024;

std::string Found(const std::string& name) {
  std::ifstream in(std::string(KITOB_FUZZ_FOUND) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Four megabytes of parts with nothing in them, of which GMime would make 1.2 GB of objects.
std::string EmptyParts() {
  std::string archive = "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n";
  for (int i = 0; i < 800000; ++i) archive += "--b\n\n";
  return archive + "--b--\n";
}

struct Hostile {
  const char* name;
  std::string (*archive)();
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

const Hostile kHostile[] = {
    {"ParameterNameOf8BitBytes", [] { return Found("param-name-8bit-oom.mht"); }},
    {"ContentIdLookup", [] { return Found("contentid-lookup.bin"); }},
    {"EmptyParts", EmptyParts},
};

class FuzzFindingTest : public KitobTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(FuzzFindingTest, AsTheContentsLeavesTheViewerAnswering) {
  const std::string archive = GetParam().archive();
  ASSERT_FALSE(archive.empty()) << GetParam().name;
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour)},
                               {"Mundarija.mht", archive}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));

  ClickButton(2);
  EXPECT_TRUE(WaitUntil([&] { return PixelAt(kPageProbeX, kPageProbeY) != kChapterColour; }, kShowingTime))
      << "MUNDARIJA showed nothing in place of the chapter";
  const TreeMemory memory = MemoryOfTree(program().pid());
  EXPECT_LT(memory.pss_anon_mib, kMemoryWallMib) << "the viewer's own memory, in MiB";
  ClickButton(1);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour, kAnswerTime)) << "the toolbar's answer";
  kill(program().pid(), SIGTERM);
  EXPECT_TRUE(ExitsWith(0, kEndingTime));
}

INSTANTIATE_TEST_SUITE_P(Archives, FuzzFindingTest, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
