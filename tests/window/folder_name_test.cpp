// The book opens from a folder of any name in any locale, beside the program or named to it: its
// name is bytes, not text the locale must be able to spell, and on a disc or a stick its names
// may be upper case.
#include "kitob_window_test.h"

namespace window_test {
namespace {

enum class Opened { kBesideTheProgram, kByItsFolder, kByFile, kByAPage };

struct FolderCase {
  const char* name;
  std::string folder_name;
  const char* locale;
  Opened opened = Opened::kBesideTheProgram;
  bool upper_case_on_disk = false;  // FILE/INDEX.HTML, as a disc may show them; the pages name them in mixed case
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class FolderNameTest : public KitobTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderNameTest, ShowsTheStartPageAndTheToolbarOpensItsPages) {
  const FolderCase& c = GetParam();
  const bool upper = c.upper_case_on_disk;
  const std::vector<Page> pages = {{upper ? "INDEX.HTML" : "Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                   {upper ? "BOB1.HTML" : "Bob1.html", OneColourPage(kChapterColour)},
                                   {upper ? "MUNDARIJA.MHT" : "Mundarija.mht", OneColourArchive(kContentsColour)}};
  if (c.opened == Opened::kBesideTheProgram) {
    ASSERT_TRUE(Launch(BookFolder::WithPages(KITOB_EXE, pages, c.folder_name), c.locale));
  } else {
    const std::string file = upper ? "FILE" : "File";
    const std::string given = c.opened == Opened::kByItsFolder ? ""
                              : c.opened == Opened::kByFile    ? file
                                                               : file + "/" + pages[1].file_name;
    ASSERT_TRUE(OpenBook(BookFolder::Apart(pages, c.folder_name, file), given, c.locale));
  }
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ClickButton(2);
  EXPECT_TRUE(WaitForPage(kContentsColour, Toolbar::kShown));
  ClickButton(1);
  EXPECT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  EXPECT_EQ(program().ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderNameTest,
    ::testing::Values(
        FolderCase{"UzbekLettersUnderC", "O\xCA\xBBqish", "C"},
        FolderCase{"UzbekLettersUnderUtf8", "O\xCA\xBBqish", "C.UTF-8"},
        FolderCase{"ByteThatIsNoText", "kitob\xFF", "C.UTF-8"},
        FolderCase{"NamedInCyrillic", "\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1", "C.UTF-8", Opened::kByItsFolder},
        FolderCase{"NamedInCyrillicUnderC", "\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1", "C", Opened::kByItsFolder},
        FolderCase{"NamedByAByteThatIsNoText", "kitob\xFF", "C.UTF-8", Opened::kByItsFolder},
        FolderCase{"NamedByItsFileFolder", "kitob", "C.UTF-8", Opened::kByFile},
        FolderCase{"NamedByAPage", "kitob", "C.UTF-8", Opened::kByAPage},
        FolderCase{"UpperCaseNamesOnDisk", "CDROM", "C.UTF-8", Opened::kByItsFolder, true},
        FolderCase{"UpperCaseFileNamed", "CDROM", "C.UTF-8", Opened::kByFile, true},
        FolderCase{"UpperCasePageNamed", "CDROM", "C.UTF-8", Opened::kByAPage, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
