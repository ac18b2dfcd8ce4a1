// Whatever size of text or list a page hands the viewer's own widgets to show, the window goes
// on answering: the toolbar takes the reader to another page within 1 s of the click.
#include <sstream>
#include <thread>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// What a reader tolerates between a click on the toolbar and the page it asked for.
constexpr std::chrono::milliseconds kToolbarAnswers{1000};
// A tooltip comes about half a second after the pointer comes to rest.
constexpr std::chrono::milliseconds kTooltipShows{1500};

constexpr const char* kTenMegabytes = "'Kitob '.repeat(1750000)";

enum class Reader { kWaitsForTheDialog, kRestsThePointer };

struct TextCase {
  const char* name;
  std::string script;  // run on the chapter a moment after it shows
  Reader reader;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

std::string Later(const std::string& statement) {
  return "<script>setTimeout(() => { " + statement + "; }, 300);</script>";
}

const TextCase kTexts[] = {
    {"AnAlertOfTenMegabytes", Later(std::string("alert(") + kTenMegabytes + ")"), Reader::kWaitsForTheDialog},
    {"APromptOfTenMegabytes", Later(std::string("prompt(") + kTenMegabytes + ", 'kitob')"), Reader::kWaitsForTheDialog},
    {"ALongMessageOfShortLines", Later("alert('Kitob\\n'.repeat(100000))"), Reader::kWaitsForTheDialog},
    // Over the whole page, so under the pointer wherever it rests.
    {"ATitleOfTenMegabytes",
     Later(std::string("const block = document.createElement('div'); block.title = ") + kTenMegabytes +
           "; block.style = 'position:fixed;inset:0'; document.body.append(block)"),
     Reader::kRestsThePointer},
};

class PageSizedTextTest : public KitobTest, public ::testing::WithParamInterface<TextCase> {
 protected:
  size_t Windows() { return ClientsOfProcess(display(), program().pid()).size(); }
};

TEST_P(PageSizedTextTest, TheToolbarAnswersWithinOneSecond) {
  const TextCase& c = GetParam();
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour, c.script)},
                               {"Mundarija.mht", OneColourArchive(kContentsColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  if (c.reader == Reader::kWaitsForTheDialog) {
    EXPECT_TRUE(WaitUntil([&] { return Windows() == 2; }, kTimeout)) << "no dialog beside the window";
  } else {
    // The web view names the title once the pointer moves over the block, and the tooltip
    // comes as the pointer rests.
    MoveTo(kPageProbeX, kPageProbeY);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    MoveTo(kPageProbeX + 10, kPageProbeY + 10);
    std::this_thread::sleep_for(kTooltipShows);
  }
  ClickButton(2);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kContentsColour, kToolbarAnswers));
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Texts, PageSizedTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
