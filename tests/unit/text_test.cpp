/*
 * Checks the functions that turn paths, error messages and file names into what the window shows
 * or opens. The table tests compare with EXPECT, so one failing row does not stop the rest and the
 * message names its input. Conversions between the locale's bytes and Unicode follow the locale
 * that main sets before the tests run.
 */
#include <gtest/gtest.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <string>
#include <utility>
#include <vector>

#include "Exception.h"
#include "FilePath.h"
#include "Forms.h"
#include "Strings.h"
#include "TempFolder.h"

using namespace vcl;

namespace {

// The folder goes first, so the dot in "/a.b/KiTOB" does not cut: "KiTOB" keeps its K and becomes
// "Kitob". "my.reader.exe" gives "my".
TEST(Title, IsTheExecutablesNameCutAtTheFirstDotWithTheRestLowerCased) {
  const std::pair<std::string, std::string> cases[] = {
      {"/opt/book/kitob", "kitob"},     {"/opt/VIEWER.EXE", "Viewer"}, {"/opt/my.reader.exe", "my"},
      {"/a.b/KiTOB", "Kitob"},          {"kitob", "kitob"},           {"/opt/.hidden", ""},
      {"/opt/ÖZBEK.bin", "Özbek"},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(Utf16ToUtf8(TitleFromExeName(path)), title) << path;
}

// The last character is compared by its code: "-" (0x2D) is below "." (0x2E) and stays as it is,
// while "/" (0x2F) and "?" (0x3F) lie above and get the stop.
TEST(ErrorText, GetsAFullStopUnlessItEndsInPunctuationAtOrBelowItAndIsValidUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"Not found", "Not found."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"(see above)", "(see above)"},
      {"one, two,", "one, two,"},
      {"", ""},
      {"Why?", "Why?."},
      {"100%", "100%"},
      {"a-", "a-"},
      {"x/", "x/."},
      {"O\u02BBqish", "O\u02BBqish."},
      {"kitob\xFF", "kitob\uFFFD."},  // shown in UTF-8 whatever the locale
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(MessageWithFullStop(message), shown) << message;
}

TEST(ProgramFolder, IsThePathUpToAndIncludingTheLastSlash) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/reader/Books/kitob", "/home/reader/Books/"}, {"/kitob", "/"},
      {"/srv/share/Books/kitob", "/srv/share/Books/"},    {"kitob", ""},
      {"/a b/c.d/kitob.bin", "/a b/c.d/"},
  };
  for (const auto& [exe, folder] : cases) EXPECT_EQ(ExtractFilePath(exe), folder) << exe;
}

TEST(LowerCasing, FollowsTheLocaleNotJustAscii) {
  EXPECT_EQ(LowerCase("MuALLIFLAR.html"), "mualliflar.html");
  EXPECT_EQ(LocaleToUtf8(LowerCase(Utf8ToLocale("ÖZBEK.HTML"))), "özbek.html");
}

TEST(Utf16, RoundTripsThroughTheLocale) {
  EXPECT_EQ(Utf16ToLocale(LocaleToUtf16("File\\Index.html")), "File\\Index.html");
  EXPECT_EQ(Utf16ToLocale(u""), "");
}

class BookPaths : public testing::Test {
 protected:
  // Declared before root, whose initialiser calls Path() and needs the folder already built.
  TempFolder folder{"paths"};
  const std::string root = folder.Path();
  void SetUp() override { g_mkdir((root + "/with\\slash").c_str(), 0700); }
};

TEST_F(BookPaths, BackslashesBetweenFoldersBecomeSlashes) {
  EXPECT_EQ(browser::LocalPath("/books/File\\MuALLIFLAR.html"), "/books/File/MuALLIFLAR.html");
  EXPECT_EQ(browser::LocalPath("/books/File/Index.html"), "/books/File/Index.html");
  EXPECT_EQ(browser::LocalPath("File\\Index.html"), "File/Index.html");
}

// There is one part more than there are slashes, empty ones included: "File//rasm/" has three
// slashes and four parts. The empty path gives no parts.
TEST(SplitPath, KeepsEveryPartSoThatTheyJoinBackIntoThePath) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"Index.html", {"Index.html"}},
      {"/", {"", ""}},
      {"/books/File/Index.html", {"", "books", "File", "Index.html"}},
      {"File//rasm/", {"File", "", "rasm", ""}},
      {"File\\Index.html", {"File\\Index.html"}},
  };
  for (const auto& [path, parts] : cases) EXPECT_EQ(browser::SplitPath(path), parts) << path;
}

// SetUp makes with\slash on disk, so its backslash is kept; the one after File belongs to no
// existing name and becomes a slash.
TEST_F(BookPaths, ABackslashInAnExistingFoldersOwnNameStays) {
  EXPECT_EQ(browser::LocalPath(root + "/with\\slash/File\\Index.html"), root + "/with\\slash/File/Index.html");
}

}  // namespace
