// What a book's files are cannot hold the viewer, nor leave the reader on a blank page: a named
// pipe nobody writes, as a chapter, as the start page or as the contents, an archive nested half
// a million levels deep, an empty start page and one holding a picture each get a page of ours
// below the toolbar; the toolbar answers within a second of a click, and SIGTERM ends the
// program within two seconds, with exit code 0.
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// What a reader tolerates.
constexpr std::chrono::milliseconds kAnswerTime{1000};
constexpr std::chrono::milliseconds kEndingTime{2000};

// A page inside that many multiparts, each within the one before.
void WriteNestedArchive(const std::filesystem::path& path, int depth) {
  std::ofstream out(path);
  out << "MIME-Version: 1.0\n";
  for (int i = 0; i < depth; ++i)
    out << "Content-Type: multipart/related; boundary=\"n" << i << "\"\n\n--n" << i << "\n";
  out << "Content-Type: text/html\n\n<p>deep</p>\n";
  for (int i = depth; i-- > 0;) out << "--n" << i << "--\n";
}

void MakePipe(const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

void Write(const std::filesystem::path& path, const std::string& bytes) { std::ofstream(path) << bytes; }

struct WalledCase {
  const char* name;
  std::vector<Page> pages;
  // Makes the file that must not hold the viewer, in File/.
  std::function<void(const std::filesystem::path&)> make;
  bool reached_by_link;  // from the start page; otherwise it is the start page
  int button;            // the toolbar button that leads on, and
  Rgb next;              // the page it leads to
  Toolbar next_toolbar;
};

void PrintTo(const WalledCase& c, std::ostream* out) { *out << c.name; }

class WalledFilesTest : public KitobTest, public ::testing::WithParamInterface<WalledCase> {};

TEST_P(WalledFilesTest, GetAPageOfOursAndTheToolbarAndSignalsStillAnswer) {
  const WalledCase& c = GetParam();
  BookFolder book = BookFolder::WithPages(KITOB_EXE, c.pages);
  c.make(book.folder() / "File");
  ASSERT_TRUE(Launch(std::move(book)));
  if (c.reached_by_link) {
    ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  ASSERT_TRUE(WaitForOwnPage());

  ClickButton(c.button);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, c.next, kAnswerTime)) << "the toolbar's answer";
  EXPECT_TRUE(WaitForPage(c.next, c.next_toolbar));
  kill(program().pid(), SIGTERM);
  EXPECT_TRUE(ExitsWith(0, kEndingTime));
}

const std::vector<Page> kBook = {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                 {"Mundarija.mht", OneColourArchive(kContentsColour)}};

INSTANTIATE_TEST_SUITE_P(
    Files, WalledFilesTest,
    ::testing::Values(WalledCase{"PipeAsAChapter", kBook, [](const auto& file) { MakePipe(file / "Bob1.html"); }, true,
                                 2, kContentsColour, Toolbar::kShown},
                      WalledCase{"PipeAsTheStartPage",
                                 {{"Mundarija.mht", OneColourArchive(kContentsColour)}},
                                 [](const auto& file) { MakePipe(file / "Index.html"); },
                                 false,
                                 2,
                                 kContentsColour,
                                 Toolbar::kShown},
                      WalledCase{"PipeAsTheContents",
                                 {{"Index.html", PageLinkingTo(kHomeColour, "Mundarija.mht")}},
                                 [](const auto& file) { MakePipe(file / "Mundarija.mht"); },
                                 true,
                                 1,
                                 kHomeColour,
                                 Toolbar::kHidden},
                      WalledCase{"EmptyStartPage",
                                 {{"Mundarija.mht", OneColourArchive(kContentsColour)}},
                                 [](const auto& file) { Write(file / "Index.html", ""); },
                                 false,
                                 2,
                                 kContentsColour,
                                 Toolbar::kShown},
                      WalledCase{"PictureAsTheStartPage",
                                 {{"Mundarija.mht", OneColourArchive(kContentsColour)}},
                                 [](const auto& file) {
                                   Write(file / "Index.html", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
                                 },
                                 false,
                                 2,
                                 kContentsColour,
                                 Toolbar::kShown},
                      WalledCase{"ArchiveNestedHalfAMillionLevels",
                                 {{"Index.html", PageLinkingTo(kHomeColour, "Mundarija.mht")}},
                                 [](const auto& file) { WriteNestedArchive(file / "Mundarija.mht", 500000); },
                                 true,
                                 1,
                                 kHomeColour,
                                 Toolbar::kHidden}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
