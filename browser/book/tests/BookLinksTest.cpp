// Where a page's address leads, as the page policy decides a move and the check foresees it.
#include <gtest/gtest.h>

#include "BookLinks.h"

namespace {

using Kind = Destination::Kind;

struct Leads {
  const char* url;
  Kind kind;
  const char* file;  // LocalFile's
};

TEST(BookLinks, AnAddressLeadsWhereTheViewerTakesIt) {
  const Leads kRows[] = {
      {"kitob-file:///k/File/Bob.html", Kind::InTheBook, ""},
      {"about:blank", Kind::InTheBook, ""},
      {"data:text/html,<p>x", Kind::InTheBook, ""},
      {"javascript:void(0)", Kind::InThePage, ""},
      {"file:///k/File/Bob%20Ikki.html", Kind::LocalFile, "/k/File/Bob Ikki.html"},
      // The maker's own disk, by a drive letter, as a file: URL and as the book's own address.
      {"file:///C:/Kitob/File/bob.html", Kind::MakersMachine, ""},
      {"kitob-file:///C:/Kitob/File/bob.html", Kind::MakersMachine, ""},
      {"file://server/share/bob.html", Kind::MakersMachine, ""},
      {"http://127.0.0.1/", Kind::Away, ""},
      {"mailto:muallif@kitob", Kind::Away, ""},
  };
  for (const Leads& row : kRows) {
    const Destination to = WhereItLeads(row.url);
    EXPECT_EQ(to.kind, row.kind) << row.url;
    EXPECT_EQ(to.file, row.file) << row.url;
    EXPECT_EQ(to.kind == Kind::MakersMachine, !to.shown.empty()) << row.url;
  }
}

TEST(BookLinks, TheMakersDiskThroughFileIsTheBooksOwnFile) {
  const std::string kPage = "/k/Kitob/File/bob/Bob1.html";
  const struct {
    const char* url;
    const char* own;  // "" where the address stays the maker's
  } kRows[] = {
      {"file:///C:/Kitob/File/rasm.jpg", "kitob-file:///k/Kitob/File/rasm.jpg"},
      {"file:///D:/x/file/Bob%20Ikki.html#top", "kitob-file:///k/Kitob/File/Bob%20Ikki.html"},
      {"file:///C:/Kitob/FILE/bob/Bob2.html", "kitob-file:///k/Kitob/File/bob/Bob2.html"},
      // A <base>: what is written relative to it is then resolved in the book.
      {"file:///C:/Kitob/File/", "kitob-file:///k/Kitob/File/"},
      // The last File: what lies beyond it is the book's, whatever the maker's folders above.
      {"file:///E:/File/Kitob/File/rasm.jpg", "kitob-file:///k/Kitob/File/rasm.jpg"},
      // Nothing outside File is read: the climb is undone before File is looked for, and a
      // climb written escaped is refused.
      {"file:///C:/K/File/../../etc/passwd", ""},
      {"file:///C:/K/File/%2e%2e/%2E%2E/etc/passwd", ""},
      {"file:///C:/K/File/a%2F..%5C..%5Cpasswd", ""},
      // No File folder on the way, or only as the file's own name.
      {"file:///C:/Kitob/rasm.jpg", ""},
      {"file:///C:/Kitob/File", ""},
      // The maker's network, the reader's own disk, the web: not the maker's disk.
      {"file://server/kitob/File/bob.html", ""},
      {"file:///k/Kitob/File/rasm.jpg", ""},
      {"http://127.0.0.1/File/rasm.jpg", ""},
  };
  for (const auto& row : kRows) EXPECT_EQ(MakersFileInTheBook(row.url, kPage), row.own) << row.url;
  // A page outside any File has no book to read the maker's files in.
  EXPECT_EQ(MakersFileInTheBook("file:///C:/Kitob/File/rasm.jpg", "/k/Kitob/Bob1.html"), "");
}

TEST(BookLinks, OnlyAFileUrlBecomesTheBooksOwnAddress) {
  EXPECT_EQ(FileUrlAsBookAddress("file:///k/File/Bob.html#top"), "kitob-file:///k/File/Bob.html");
  EXPECT_EQ(FileUrlAsBookAddress("FILE:///k/File/Bob.html"), "kitob-file:///k/File/Bob.html");
  EXPECT_EQ(FileUrlAsBookAddress("http://127.0.0.1/Bob.html"), "");
  EXPECT_EQ(FileUrlAsBookAddress("Bob.html"), "");
}

}  // namespace
