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

TEST(BookLinks, OnlyAFileUrlBecomesTheBooksOwnAddress) {
  EXPECT_EQ(FileUrlAsBookAddress("file:///k/File/Bob.html#top"), "kitob-file:///k/File/Bob.html");
  EXPECT_EQ(FileUrlAsBookAddress("FILE:///k/File/Bob.html"), "kitob-file:///k/File/Bob.html");
  EXPECT_EQ(FileUrlAsBookAddress("http://127.0.0.1/Bob.html"), "");
  EXPECT_EQ(FileUrlAsBookAddress("Bob.html"), "");
}

}  // namespace
