// The addresses the web view is given for the book's files and parts.

#include <gtest/gtest.h>

#include "BookAddress.h"

namespace {

// After one plain path, each name holds something that escaping must carry through: a space and a
// "%", a folder called "|u61" that looks like one of the address's own marked parts, a "|" inside
// a file name, a byte that is no valid UTF-8, and Cyrillic letters with the two-byte mark U+02BB.
const char* const kStrangeNames[] = {"/home/a/Kitob/File/Mundarija.mht", "/home/a/My Book 100%/File/Mundarija x.mht",
                                     "/home/a/|u61/File/a|b.mht", "/home/a/kitob\xff/File/M.mht",
                                     "/home/a/\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1/to\xCA\xBBliq.mht"};

TEST(BookAddress, KeepsEveryPartOfTheAddress) {
  for (const char* file : kStrangeNames) {
    // Each file name is tried with each shape of address. The port, the "%20" and the query have
    // to survive inside a Part, and the Content-ID has a space, an "@" and a "/", which must not
    // split it into two path parts.
    const BookAddress addresses[] = {
        {BookAddress::Kind::File, file, {}, {}, {}},
        {BookAddress::Kind::Part, file, "http://example.com:8080", "/a%20b/c.png?x=1&y=2", {}},
        {BookAddress::Kind::Part, file, "thismessage:", "/", {}},
        {BookAddress::Kind::ContentId, file, {}, {}, "pic 1@mail/x"},
    };
    for (const BookAddress& address : addresses) {
      std::string formatted = FormatBookAddress(address);
      ASSERT_EQ(formatted.rfind("kitob-file:///", 0), 0u) << formatted;
      // The fragment belongs to the view, not to the book. The comparisons below are with the
      // address before "#anchor" was added, so parsing must drop it.
      std::optional<BookAddress> parsed = ParseBookAddress(formatted + "#anchor");
      ASSERT_TRUE(parsed) << formatted;
      EXPECT_EQ(parsed->kind, address.kind) << formatted;
      EXPECT_EQ(parsed->file, file) << formatted;
      EXPECT_EQ(OriginalUrl(*parsed), OriginalUrl(address)) << formatted;
      EXPECT_EQ(parsed->contentId, address.contentId) << formatted;
    }
  }
}

TEST(BookAddress, RelativeReferencesStayInsideThePart) {
  std::string page = FormatBookAddress({BookAddress::Kind::Part, "/b/M.mht", "http://example.com", "/news/a.html", {}});
  // Joined by hand the way a browser resolves "img/p.png?v=2": what follows the last "/" is
  // replaced. ".../news/a.html" becomes ".../news/img/p.png?v=2", which works only while the
  // part's own path stands, slash by slash, at the end of the address.
  std::string picture = page.substr(0, page.rfind('/')) + "/img/p.png?v=2";
  std::optional<BookAddress> parsed = ParseBookAddress(picture);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(OriginalUrl(*parsed), "http://example.com/news/img/p.png?v=2");
}

// A "%" that starts no escape is the name's own, as the web view leaves it in the address.
TEST(BookAddress, ReadsALonePercentAsItself) {
  // "100%.png" and "100%25.png" name the same file, so reading is not one to one. In "50%off%" the
  // first "%" is followed by "o", no hex digit, and the last by nothing; in the final row two real
  // escapes are decoded and the "%" after them is kept.
  const std::pair<const char*, const char*> kFiles[] = {
      {"kitob-file:///home/a/File/100%.png", "/home/a/File/100%.png"},
      {"kitob-file:///home/a/File/100%25.png", "/home/a/File/100%.png"},
      {"kitob-file:///home/a/File/50%off%", "/home/a/File/50%off%"},
      {"kitob-file:///home/a/File/%D0%9A%.html", "/home/a/File/\xD0\x9A%.html"},
  };
  for (auto [uri, file] : kFiles) {
    std::optional<BookAddress> parsed = ParseBookAddress(uri);
    ASSERT_TRUE(parsed) << uri;
    EXPECT_EQ(parsed->file, file) << uri;
  }
}

TEST(BookAddress, RejectsAddressesItDidNotMake) {
  // A host, an unknown or incomplete "|" part, another scheme and the empty string each give no
  // address, rather than a guess at a file.
  for (const char* uri :
       {"kitob-file://host/etc/passwd", "kitob-file:///a/|x/b", "kitob-file:///a/|uzz/b", "kitob-file:///a/|u/b",
        "kitob-file:///a/|c/", "kitob-archive://7031/a", "file:///etc/passwd", "http://example.com/", ""})
    EXPECT_FALSE(ParseBookAddress(uri)) << uri;
}

TEST(BookAddress, NamesAnotherMachinesFilesAsTheReaderKnowsThem) {
  // A drive letter counts only as the first part of the path, and a server only when it is not
  // localhost. So "C:" deeper down, or a single backslash within a name, is still a file of this
  // machine and gives "".
  struct Elsewhere {
    std::string uri;
    std::string shown;  // "" for an address of this machine
  } cases[] = {
      {"file:///C:/Kitob/File/bob.html", "file:///C:/Kitob/File/bob.html"},
      {"file:///d|/Kitob/bob.html", "file:///d|/Kitob/bob.html"},
      {"file://server/share/bob.html", "file://server/share/bob.html"},
      {"file://///server/share/bob.html", "file://///server/share/bob.html"},
      {"kitob-file:///home/a/File/%5C%5Cserver%5Cshare%5Cbob.html", "\\\\server\\share\\bob.html"},
      {"kitob-file:///C:/Kitob/File/bob.html", "file:///C:/Kitob/File/bob.html"},
      {"kitob-file://server/share/bob.html", "file://server/share/bob.html"},
      {"file:///home/a/File/bob.html", ""},
      {"file://localhost/home/a/File/bob.html", ""},
      {"kitob-file:///home/a/File/sub%5Cbob.html", ""},
      {"kitob-file:///home/a/File/C:/bob.html", ""},
      {"https://example.com/C:/x", ""},
  };
  for (const Elsewhere& c : cases) EXPECT_EQ(OtherMachinesAddress(c.uri), c.shown) << c.uri;
}

}  // namespace
