/*
 * Checks how a path given by the reader is resolved to a book: the folder that holds File, File
 * itself, or the reason there is none. A small tree of good and misleading folders is built on
 * disk for each row of a table, the row's path is looked up in it, and the verdict and both paths
 * are compared. Rows hold paths relative to that tree, since its place is known only at run time.
 * The tests after the table cover a path read from the current folder and an empty one.
 */
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "BookLayout.h"
#include "TempFolder.h"

namespace {

using Verdict = book::BookLayout::Verdict;

struct Given {
  const char* name;
  const char* path;  // relative to the fixture's folder
  Verdict verdict;
  const char* folder;  // relative to the fixture's folder, "" for the fixture's folder itself
  const char* files;   // relative to the fixture's folder; null when no book
};

// Googletest finds this by the type of its argument and prints the row's name in messages, where
// it would otherwise dump the struct's bytes.
void PrintTo(const Given& given, std::ostream* out) { *out << given.name; }

// It shares its name with the function under test, so the calls have to be written book::FindBook;
// inside these tests the bare name means the class.
class FindBook : public testing::TestWithParam<Given> {
 protected:
  void SetUp() override {
    root_.Write("kitob/File/Index.html", "i");
    root_.Write("kitob/File/bob/1.html", "b");
    root_.Write("kitob/readme.txt", "r");
    root_.Write("CDROM/FILE/INDEX.HTML", "upper-case names, as a disc shows them");
    // These bytes are no valid UTF-8. The lookup has to hand them back unchanged, or the folder
    // could not be opened by the result.
    root_.Write("\xCA\xE8\xF2\xEE\xE1/File/Index.html", "a folder named in windows-1251 bytes");  // Китоб
    root_.Write("\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1/File/Index.html", "named in Cyrillic");
    // Here "ichma/File" both is a File folder and holds one. The row for it expects the inner
    // reading: the book is "ichma/File" and its files are in "ichma/File/File".
    root_.Write("ichma/File/File/Index.html", "a book that holds a folder named File");
    root_.Write("bosh/hujjat.txt", "no File here");
    root_.Write("faylli/File", "a file named File");
    root_.Write("sahifa.html", "a page outside any File");
    // A named pipe exists on disk but is neither a folder nor a page, and its row expects the same
    // verdict as a missing path. If it can't be made, the fatal failure here keeps the test body
    // from running.
    ASSERT_EQ(mkfifo((root_.Path() + "/navbat").c_str(), 0600), 0);
  }
  // An empty name gives the root without a final slash, because the results are compared as exact
  // strings.
  std::string In(const char* relative) const { return *relative ? root_.Path() + "/" + relative : root_.Path(); }
  TempFolder root_{"book-layout"};
};

TEST_P(FindBook, NamesTheBookOrWhyNot) {
  const Given& given = GetParam();
  const book::BookLayout layout = book::FindBook(In(given.path));
  EXPECT_EQ(layout.verdict, given.verdict);
  // Checked for the failures too: there the rows expect the path that was asked for, while files
  // stays empty.
  EXPECT_EQ(layout.folder, In(given.folder));
  EXPECT_EQ(layout.files, given.files ? In(given.files) : "");
}

// The paths go from the plain to the odd. "kitob/File/bob/../." shows the steps: the dots reduce
// it to "kitob/File", which is File itself, so the book is "kitob". Rows in another letter case
// expect the name as it is on disk, "CDROM" for "cdrom". The row names become test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, FindBook,
    testing::Values(Given{"FolderHoldingFile", "kitob", Verdict::Book, "kitob", "kitob/File"},
                    Given{"FinalSlash", "kitob/", Verdict::Book, "kitob", "kitob/File"},
                    Given{"FileItself", "kitob/File", Verdict::Book, "kitob", "kitob/File"},
                    Given{"FileInOtherLetterCase", "kitob/file", Verdict::Book, "kitob", "kitob/File"},
                    Given{"DotsInThePath", "kitob/File/bob/../.", Verdict::Book, "kitob", "kitob/File"},
                    Given{"StartPage", "kitob/File/Index.html", Verdict::Book, "kitob", "kitob/File"},
                    Given{"StartPageInOtherLetterCase", "kitob/FILE/index.HTML", Verdict::Book, "kitob", "kitob/File"},
                    Given{"PageDeepInFile", "kitob/File/bob/1.html", Verdict::Book, "kitob", "kitob/File"},
                    Given{"UpperCaseNamesOnDisk", "CDROM", Verdict::Book, "CDROM", "CDROM/FILE"},
                    Given{"UpperCaseFileGiven", "CDROM/FILE", Verdict::Book, "CDROM", "CDROM/FILE"},
                    Given{"FolderInOtherLetterCase", "cdrom", Verdict::Book, "CDROM", "CDROM/FILE"},
                    Given{"FolderNamedInBytes", "\xCA\xE8\xF2\xEE\xE1", Verdict::Book, "\xCA\xE8\xF2\xEE\xE1",
                          "\xCA\xE8\xF2\xEE\xE1/File"},
                    Given{"FolderNamedInCyrillic", "\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1", Verdict::Book,
                          "\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1", "\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1/File"},
                    Given{"HoldingFileWinsOverBeingFile", "ichma/File", Verdict::Book, "ichma/File", "ichma/File/File"},
                    Given{"FileBesidePage", "kitob/readme.txt", Verdict::PageOutsideFile, "kitob/readme.txt", nullptr},
                    Given{"PageOutsideAnyFile", "sahifa.html", Verdict::PageOutsideFile, "sahifa.html", nullptr},
                    Given{"FolderWithoutFile", "bosh", Verdict::NoFileFolder, "bosh", nullptr},
                    Given{"FileThatIsNoFolder", "faylli", Verdict::NoFileFolder, "faylli", nullptr},
                    Given{"Missing", "yoq", Verdict::NoSuchFolder, "yoq", nullptr},
                    Given{"MissingInsideABook", "kitob/File/yoq.html", Verdict::NoSuchFolder, "kitob/File/yoq.html",
                          nullptr},
                    Given{"SpecialFile", "navbat", Verdict::NoSuchFolder, "navbat", nullptr}),
    [](const testing::TestParamInfo<Given>& info) { return info.param.name; });

// The folder a reader types is read from where they stand.
TEST(FindBookFromHere, ReadsARelativePathFromTheCurrentFolder) {
  TempFolder root{"book-layout"};
  root.Write("kitob/File/Index.html", "i");
  // The current folder belongs to the whole process. It is put back before anything about the
  // layout is checked, so that a failed check can't leave later tests in this folder.
  g_autofree char* before = g_get_current_dir();
  ASSERT_EQ(g_chdir(root.Path().c_str()), 0);
  const book::BookLayout layout = book::FindBook("kitob");
  ASSERT_EQ(g_chdir(before), 0);
  EXPECT_EQ(layout.verdict, Verdict::Book);
  EXPECT_EQ(layout.folder, root.Path() + "/kitob");
}

// The empty path must not be taken for the current folder, though relative paths are read from
// there.
TEST(FindBookFromHere, AnEmptyPathIsNoBook) { EXPECT_EQ(book::FindBook("").verdict, Verdict::NoSuchFolder); }

}  // namespace
