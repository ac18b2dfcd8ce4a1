// The book opens from a folder of any name in any locale: its name is bytes, not text the
// locale must be able to spell.
#include "kitob_window_test.h"

namespace window_test {
namespace {

// `folder_name` holds raw bytes: CA BB is the UTF-8 form of the letter U+02BB, while FF occurs in
// no valid UTF-8 text, so no UTF-8 locale can decode that name.
struct FolderCase {
  const char* name;
  std::string folder_name;
  const char* locale;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class FolderNameTest : public KitobTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderNameTest, ShowsTheStartPageAndTheToolbarOpensItsPages) {
  ASSERT_TRUE(Launch(BookFolder::WithPages(KITOB_EXE,
                                           {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                            {"Bob1.html", OneColourPage(kChapterColour)},
                                            {"Mundarija.mht", OneColourArchive(kContentsColour)}},
                                           GetParam().folder_name),
                     GetParam().locale));
  // The home page hides the toolbar, so the reader must first follow the link to a chapter before
  // a button can be clicked.
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ClickButton(2);
  EXPECT_TRUE(WaitForPage(kContentsColour, Toolbar::kShown));
  // Going home again loads a second page by way of the toolbar, and the toolbar must then hide
  // once more.
  ClickButton(1);
  EXPECT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  // Checked last, so that a complaint about the name from any of the page loads above counts.
  EXPECT_EQ(program().ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderNameTest,
                         ::testing::Values(FolderCase{"UzbekLettersUnderC", "O\xCA\xBBqish", "C"},
                                           FolderCase{"UzbekLettersUnderUtf8", "O\xCA\xBBqish", "C.UTF-8"},
                                           FolderCase{"ByteThatIsNoText", "kitob\xFF", "C.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
