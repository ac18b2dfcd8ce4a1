// Which pages show the toolbar, and how it looks where it shows.
#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kTargetColour{0xd0, 0xb0, 0x20};

class ToolbarTest : public KitobTest {};

TEST_F(ToolbarTest, ChapterPageReachedByALinkShowsTheToolbar) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour)}}));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  ASSERT_TRUE(FollowLinkTo(kChapterColour));
  ASSERT_TRUE(WaitForToolbar());
  const Image screen = GrabScreen(display());
  EXPECT_TRUE(ToolbarIsDrawn(screen));
  EXPECT_TRUE(WebViewShows(screen, kChapterColour));
}

struct VisibilityCase {
  const char* name;
  const char* file_name;
  std::string content;  // empty: the link leads back to the home page
  bool toolbar_shown;
};

void PrintTo(const VisibilityCase& c, std::ostream* out) { *out << c.name; }

class ToolbarVisibilityTest : public KitobTest,
                              public ::testing::WithParamInterface<VisibilityCase> {};

// Home → chapter (toolbar shown) → the page under test, so each case also leaves a page
// with the toolbar.
TEST_P(ToolbarVisibilityTest, FollowsTheShownPage) {
  const VisibilityCase& page = GetParam();
  std::vector<Page> pages = {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                             {"Bob1.html", PageLinkingTo(kChapterColour, page.file_name)}};
  if (!page.content.empty()) pages.push_back({page.file_name, page.content});
  const Rgb target_colour = page.content.empty() ? kHomeColour : kTargetColour;
  ASSERT_TRUE(LaunchWithPages(pages));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  ASSERT_TRUE(FollowLinkTo(kChapterColour));
  ASSERT_TRUE(WaitForToolbar());
  ASSERT_TRUE(FollowLinkTo(target_colour));
  const auto [x, y] = kToolbarBackgroundPoints[0];
  EXPECT_TRUE(WaitForPixel(x, y, page.toolbar_shown ? kToolbarColour : target_colour));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ToolbarVisibilityTest,
    ::testing::Values(
        VisibilityCase{"AnotherChapter", "Bob2.html", OneColourPage(kTargetColour), true},
        VisibilityCase{"Contents", "Mundarija.mht", OneColourArchive(kTargetColour), true},
        VisibilityCase{"Home", "Index.html", "", false},
        VisibilityCase{"Literature", "Adabiyotlar.html", OneColourPage(kTargetColour), false},
        VisibilityCase{"Authors", "MuALLIFLAR.html", OneColourPage(kTargetColour), false},
        // The name is compared lower-cased, so other spellings of it hide the toolbar too.
        VisibilityCase{"LiteratureInCapitals", "ADABIYOTLAR.HTML", OneColourPage(kTargetColour), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
