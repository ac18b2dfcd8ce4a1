// The book has one window: what a page would open in another opens in it, and what a page
// would close or print leaves it as it is.
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kAfterColour{0x30, 0x30, 0x90};

// Runs the statement once the page shows, then paints the page in kAfterColour.
std::string Then(const std::string& statement) {
  std::ostringstream script;
  script << "<script>setTimeout(() => { " << statement << "; document.body.style.background = '" << kAfterColour
         << "'; }, 300);</script>";
  return script.str();
}

// A block at the link area that runs the script when clicked.
std::string ClickableBlock(const std::string& onclick) {
  std::ostringstream block;
  block << "<div onclick=\"" << onclick << "\" style=\"position:absolute;left:" << kLinkArea.x
        << "px;top:" << kLinkArea.y << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height
        << "px\"></div>";
  return block.str();
}

struct WindowCase {
  const char* name;
  std::string start_page_body;
  bool clicked;  // the reader clicks the link area
  Rgb page_colour;
  Toolbar toolbar;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class OneWindowTest : public KitobTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(OneWindowTest, ThePageShowsInTheOneWindowAndTheProgramRunsOn) {
  const WindowCase& c = GetParam();
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour, c.start_page_body)},
                               {"Bob1.html", OneColourPage(kChapterColour)}}));
  if (c.clicked) {
    ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  ASSERT_TRUE(WaitForPage(c.page_colour, c.toolbar));
  // A window opened, or the program ended, takes a moment.
  EXPECT_TRUE(PageStays(c.page_colour, c.toolbar));
  EXPECT_EQ(ClientsOfProcess(display(), program().pid()).size(), 1u) << "windows of the program";
  EXPECT_EQ(program().WaitForExit(std::chrono::milliseconds(0)), std::nullopt) << "the program ended";
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OneWindowTest,
    ::testing::Values(
        WindowCase{"LinkWithTargetBlank", "<a target=\"_blank\" " + LinkBlock("Bob1.html", kLinkArea).substr(3), true,
                   kChapterColour, Toolbar::kShown},
        WindowCase{"WindowOpenOnAClick", ClickableBlock("window.open('Bob1.html')"), true, kChapterColour,
                   Toolbar::kShown},
        WindowCase{"WindowOpenByItself", Then("window.open('Bob1.html')"), false, kChapterColour,
                   Toolbar::kShown},
        // An empty window is for the script to fill: the page the reader is on stays.
        WindowCase{"WindowOpenEmpty", Then("window.open()"), false, kAfterColour, Toolbar::kHidden},
        WindowCase{"WindowClose", Then("window.close()"), false, kAfterColour, Toolbar::kHidden},
        WindowCase{"Print", Then("print()"), false, kAfterColour, Toolbar::kHidden}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
