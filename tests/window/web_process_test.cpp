// The whole book is one site to the web view: moving between its pages and its archives
// keeps the one web process that shows them.
#include <set>

#include "kitob_window_test.h"
#include "processes.h"

namespace window_test {
namespace {

constexpr Rgb kOtherContentsColour{0x20, 0x50, 0x80};

class WebProcessTest : public KitobTest {};

TEST_F(WebProcessTest, StaysOneAcrossBookPagesAndArchives) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", PageLinkingTo(kChapterColour, "Mundarija.mht")},
                               {"Mundarija.mht", ArchiveHolding(PageLinkingTo(kContentsColour, "Ikkinchi.mht"))},
                               {"Ikkinchi.mht", ArchiveHolding(PageLinkingTo(kOtherContentsColour, "Bob1.html"))}}));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  std::set<pid_t> seen = WebProcesses();
  ASSERT_EQ(seen.size(), 1u) << "one web process shows the start page";

  // A book page, an archive, another archive, back to the book page:
  // ten moves, by links and by the toolbar.
  struct Move {
    const char* what;
    bool by_toolbar;
    Rgb colour;
  } moves[] = {
      {"the chapter", false, kChapterColour},         {"the contents archive", false, kContentsColour},
      {"the other archive", false, kOtherContentsColour}, {"the chapter again", false, kChapterColour},
      {"the contents by the toolbar", true, kContentsColour}, {"the other archive", false, kOtherContentsColour},
      {"the chapter", false, kChapterColour},         {"the contents archive", false, kContentsColour},
      {"the other archive", false, kOtherContentsColour}, {"the chapter", false, kChapterColour},
  };
  for (const Move& move : moves) {
    if (move.by_toolbar) {
      ClickButton(2);
    } else {
      ClickAt(kLinkClickX, kLinkClickY);
    }
    ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, move.colour)) << "on the way to " << move.what;
    for (pid_t pid : WebProcesses()) seen.insert(pid);
  }
  EXPECT_EQ(seen.size(), 1u) << "web processes seen over the moves";
}

}  // namespace
}  // namespace window_test
