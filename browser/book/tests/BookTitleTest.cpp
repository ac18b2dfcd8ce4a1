/*
 * Checks the name a book is shown under: the title of its start page, cleaned and turned into
 * UTF-8, or else the name of its folder. Each row writes one start page into a fresh book on disk,
 * finds the book through FindBook and asks for its title, so the layout lookup has to succeed
 * first. The later tests cover a start page that can't be read as a file and a folder name that is
 * not valid text.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "BookLayout.h"
#include "BookTitle.h"
#include "TempFolder.h"

namespace {

struct StartPage {
  const char* name;
  const char* file;  // in File; null for none
  std::string html;
  std::string title;  // "" for the folder's name
};

// Prints the name alone, as the pages hold raw bytes of several code pages and even zero bytes.
void PrintTo(const StartPage& page, std::ostream* out) { *out << page.name; }

class BookTitle : public testing::TestWithParam<StartPage> {};

TEST_P(BookTitle, IsTheStartPagesTitleElseTheFoldersName) {
  TempFolder root{"book-title"};
  // This page is there for each row. It makes the File folder exist when the row has no start
  // page, and its title would show up in the result if a page other than the start page were read.
  root.Write("Tarix kitobi/File/Bob1.html", "<title>Not the start page</title>");
  if (GetParam().file) root.Write(std::string("Tarix kitobi/File/") + GetParam().file, GetParam().html);
  const book::BookLayout layout = book::FindBook(root.Path() + "/Tarix kitobi");
  ASSERT_EQ(layout.verdict, book::BookLayout::Verdict::Book);
  // An empty expected title stands for the fallback, so a blank <title>, none at all, a picture's
  // bytes and a missing page share one expectation.
  EXPECT_EQ(book::BookTitle(layout), GetParam().title.empty() ? "Tarix kitobi" : GetParam().title);
}

// Long enough to be cut: the row expects 119 letters and an ellipsis, 120 characters in all,
// though 122 bytes in UTF-8.
const std::string kLong(300, 'x');

// Expected titles are in UTF-8 whatever the page was written in. Runs of spaces, tabs and line
// breaks become one space and the ends are trimmed. The picture row gives its length, 10, because
// its zero bytes would otherwise end the string early.
INSTANTIATE_TEST_SUITE_P(
    Pages, BookTitle,
    testing::Values(
        StartPage{"Title", "Index.html", "<html><head><title>O'zbek tarixi</title></head><body>x</body></html>",
                  "O'zbek tarixi"},
        StartPage{"SpacesRunTogether", "Index.html", "<title>\n  O'zbek\t\ttarixi \r\n</title>", "O'zbek tarixi"},
        StartPage{"Entities", "Index.html", "<title>Ota &amp; ona &#x2014; 2-qism</title>",
                  "Ota & ona \xE2\x80\x94 2-qism"},
        StartPage{"UpperCaseTagsAndNames", "INDEX.HTML", "<HTML><HEAD><TITLE>Kitob</TITLE></HEAD></HTML>", "Kitob"},
        StartPage{"Utf8", "Index.html", "<title>\xD0\x98\xD1\x81\xD1\x82\xD0\xBE\xD1\x80\xD0\xB8\xD1\x8F</title>",
                  "\xD0\x98\xD1\x81\xD1\x82\xD0\xBE\xD1\x80\xD0\xB8\xD1\x8F"},
        // The way a Cyrillic book of the old system was written: in its code page, saying nothing.
        StartPage{"UndeclaredWindows1251", "Index.html",
                  "<html><head><title>\xC8\xF1\xF2\xEE\xF0\xE8\xFF \xF3\xE7\xE1\xE5\xEA\xEE\xE2</title></head>"
                  "<body>\xCA\xED\xE8\xE3\xE0 \xEE\xE1 \xE8\xF1\xF2\xEE\xF0\xE8\xE8 \xED\xE0\xF0\xEE\xE4\xE0."
                  "</body></html>",
                  "\xD0\x98\xD1\x81\xD1\x82\xD0\xBE\xD1\x80\xD0\xB8\xD1\x8F \xD1\x83\xD0\xB7\xD0\xB1\xD0\xB5\xD0\xBA"
                  "\xD0\xBE\xD0\xB2"},
        StartPage{"DeclaredKoi8", "Index.html",
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\"><title>\xEB\xCE\xC9\xC7\xC1"
                  "</title>",
                  "\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0"},
        StartPage{"LongTitleCut", "Index.html", "<title>" + kLong + "</title>", std::string(119, 'x') + "\u2026"},
        StartPage{"EmptyTitle", "Index.html", "<title>  </title>", ""},
        StartPage{"NoTitle", "Index.html", "<p>Kirish</p>", ""},
        StartPage{"NotHtml", "Index.html", std::string("\x89PNG\r\n\x1A\n\0\0", 10), ""},
        StartPage{"NoStartPage", nullptr, "", ""}),
    [](const testing::TestParamInfo<StartPage>& info) { return info.param.name; });

// A start page that is a named pipe would hold whoever reads it for good.
TEST(BookTitleOf, AStartPageThatIsNoFileIsNotRead) {
  TempFolder root{"book-title"};
  root.Write("kitob/File/Bob1.html", "b");
  // The pipe has no writer, so opening it to read would block: a mistake here shows as a test that
  // hangs, not one that fails.
  ASSERT_EQ(mkfifo((root.Path() + "/kitob/File/Index.html").c_str(), 0600), 0);
  EXPECT_EQ(book::BookTitle(book::FindBook(root.Path() + "/kitob")), "kitob");
}

TEST(BookTitleOf, AFolderNamedInBytesIsShownReadably) {
  TempFolder root{"book-title"};
  // The byte FF can't occur in UTF-8. The test leaves open what replaces it and asks only that the
  // title is valid and still begins with the readable part.
  root.Write("kitob\xFF/File/Index.html", "<p>no title</p>");
  const std::string title = book::BookTitle(book::FindBook(root.Path() + "/kitob\xFF"));
  EXPECT_TRUE(g_utf8_validate(title.c_str(), -1, nullptr)) << title;
  EXPECT_EQ(title.rfind("kitob", 0), 0u) << title;
}

}  // namespace
