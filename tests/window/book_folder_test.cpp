// A book's pages may read the book's own files, and no file outside its folder: beside the
// program, or named to it, when the program's own book is outside.
#include <filesystem>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kRead{0x20, 0xb0, 0x20};
constexpr Rgb kRefused{0xb0, 0x20, 0xb0};

// A start page that turns kRead when its script can read `url` and kRefused when it cannot.
std::string PageReading(const std::string& url) {
  return "<body style='margin:0;background:#808080'><script>"
         "fetch('" + url + "').then(r => { if (!r.ok) throw r.status; return r.text(); })"
         ".then(() => document.body.style.background = 'rgb(32,176,32)',"
         "      () => document.body.style.background = 'rgb(176,32,176)');"
         "</script></body>";
}

struct ReadCase {
  const char* name;
  std::string url;
  Rgb outcome;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class BookFolderTest : public KitobTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(BookFolderTest, PagesReadOnlyTheBooksOwnFiles) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageReading(GetParam().url)}, {"matn.txt", "bor"}}));
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, GetParam().outcome));
}

INSTANTIATE_TEST_SUITE_P(Files, BookFolderTest,
                         ::testing::Values(ReadCase{"BesideThePage", "matn.txt", kRead},
                                           ReadCase{"InAnotherLetterCase", "MATN.TXT", kRead},
                                           ReadCase{"OutsideTheBook", "../../../../../../../../etc/passwd", kRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

class NamedBookFolderTest : public BookFolderTest {};

TEST_P(NamedBookFolderTest, PagesOfABookNamedToTheProgramReadOnlyThatBooksFiles) {
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(KITOB_EXE).parent_path() / "File/Index.html"));
  ASSERT_TRUE(OpenBook(BookFolder::Apart({{"Index.html", PageReading(GetParam().url)}, {"matn.txt", "bor"}})));
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, GetParam().outcome));
}

// From File/Index.html up to the root, and down to the book beside the program.
const std::string kProgramsOwnBook =
    "../../../../../../../../../.." + (std::filesystem::path(KITOB_EXE).parent_path() / "File/Index.html").string();

INSTANTIATE_TEST_SUITE_P(Files, NamedBookFolderTest,
                         ::testing::Values(ReadCase{"BesideThePage", "matn.txt", kRead},
                                           ReadCase{"InAnotherLetterCase", "MATN.TXT", kRead},
                                           ReadCase{"OutsideTheBook", "../../../../../../../../etc/passwd", kRefused},
                                           ReadCase{"TheProgramsOwnBook", kProgramsOwnBook, kRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
