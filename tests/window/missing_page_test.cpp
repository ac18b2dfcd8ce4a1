// A page that is not there: the viewer says so on a page of its own and keeps the toolbar.
#include <functional>
#include <set>

#include "kitob_window_test.h"

namespace window_test {
namespace {

struct MissingCase {
  const char* name;
  // A function, so that the folder is made when its test runs and not while the list of cases is
  // being set up.
  std::function<BookFolder()> book;
  bool reached_by_link;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class MissingPageTest : public KitobTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPageTest, ShowsANonBlankPageBelowTheToolbar) {
  ASSERT_TRUE(Launch(GetParam().book()));
  if (GetParam().reached_by_link) {
    ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  ASSERT_TRUE(WaitForToolbar());
  // The grab begins below the strip, whose captions would otherwise count as content. A page of
  // one colour, like the start page, still counts as blank.
  EXPECT_TRUE(WaitUntil([&] { return HasMoreThanOneColour(Grab(kWebViewBelowToolbar)); }, kTimeout))
      << "the page below the toolbar stays blank";
  EXPECT_TRUE(ToolbarIsDrawn(GrabScreen(display())));
}

INSTANTIATE_TEST_SUITE_P(
    Books, MissingPageTest,
    ::testing::Values(
        MissingCase{"NoFileFolder", [] { return BookFolder::WithoutFileFolder(KITOB_EXE); }, false},
        MissingCase{"EmptyFileFolder", [] { return BookFolder::WithPages(KITOB_EXE, {}); }, false},
        MissingCase{"LinkToAMissingChapter",
                    [] {
                      // Index.html is the only page handed over, and Bob9.html is named by its
                      // link alone, so the click leads to a file that is not there.
                      return BookFolder::WithPages(
                          KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob9.html")}});
                    },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
