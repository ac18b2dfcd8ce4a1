// The addresses the web view is given, and the names the program shows for
// them. None of this needs a display.

#include "ArchiveOpening.h"
#include "ArchiveUrl.h"
#include "BookUris.h"

namespace {

// Paths with what a URI has to escape: spaces, a literal percent sign and UTF-8 letters beyond
// ASCII. All must come back byte for byte.
const char* const kStrangeNames[] = {"/home/a/Kitob/File/Mundarija.mht", "/home/a/My Book 100%/File/Mundarija x.mht",
                                     "/home/a/\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1/to\xCA\xBBliq.mht"};

// The fragment added before parsing must not end up in any field. The %20 in the path has to
// survive as it is, since decoding it would change the original URL.
TEST(ArchiveUrl, KeepsEveryPartOfTheAddress) {
  for (const char* archive : kStrangeNames) {
    for (ArchiveUrl::Kind kind : {ArchiveUrl::Kind::Part, ArchiveUrl::Kind::Outside}) {
      ArchiveUrl url{kind, archive, "http://example.com:8080", "/a%20b/c.png?x=1&y=2"};
      std::string formatted = FormatArchiveUrl(url);
      std::optional<ArchiveUrl> parsed = ParseArchiveUrl(formatted + "#anchor");
      ASSERT_TRUE(parsed) << formatted;
      EXPECT_EQ(parsed->kind, kind);
      EXPECT_EQ(parsed->archivePath, archive);
      EXPECT_EQ(OriginalUrl(*parsed), "http://example.com:8080/a%20b/c.png?x=1&y=2");
    }
  }
}

TEST(ArchiveUrl, RejectsAddressesItDidNotMake) {
  for (const char* uri : {"kitob-archive://zz/a", "kitob-archive://7031/a", "kitob-archive:///etc/passwd",
                          "kitob-file:///etc/passwd", "http://example.com/", ""})
    EXPECT_FALSE(ParseArchiveUrl(uri)) << uri;
}

TEST(BookFileUri, RoundTripsStrangeNames) {
  for (const char* name : kStrangeNames) {
    std::string uri = BookFileUri(name);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(uri.rfind("kitob-file:///", 0), 0u) << uri;
    // A failed parse turns into an empty string, which differs from every name here and so fails
    // the check without touching an empty optional.
    EXPECT_EQ(BookFilePath(uri + "#top").value_or(""), name) << uri;
  }
}

// Sets up one plain page, one readable archive and one empty .mht file, which serves as the
// damaged archive.
class BookUris : public ArchiveFileTest {
 protected:
  void SetUp() override {
    index_ = folder_.Write("File/Index.html", "<p>home</p>");
    archive_ =
        folder_.Write("File/Mundarija.mht",
                      "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n"
                      "--b\nContent-Type: text/html\nContent-Location: file:///C:/Kitob/Mundarija.htm\n\np\n--b--\n");
    damaged_ = folder_.Write("File/Bo'sh.mht", "");
  }
  std::string index_, archive_, damaged_;
};

TEST_F(BookUris, PagesAreServedAsBookFiles) {
  EXPECT_EQ(UriForPath(index_), BookFileUri(index_));
  // The path is given as file/INDEX.html while the disk has File/Index.html, and the address must
  // use the spelling on disk.
  EXPECT_EQ(UriForPath(folder_.Path() + "/file/INDEX.html"), BookFileUri(index_)) << "letter case is corrected";
  EXPECT_EQ(LocationNameForUri(UriForPath(index_)), "Index.html");
  EXPECT_EQ(LocationNameForUri(BookFileUri(folder_.Path() + "/File/index.html")), "Index.html") << "named as on disk";
}

// The archive's path is also given in the wrong letter case, and archivePath must come back as on
// disk. The root's original URL is the location of its HTML part.
TEST_F(BookUris, ArchivesOpenAtTheirRootPage) {
  std::optional<ArchiveUrl> root = ParseArchiveUrl(UriForPath(folder_.Path() + "/File/mundarija.MHT"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->kind, ArchiveUrl::Kind::Part);
  EXPECT_EQ(root->archivePath, archive_);
  EXPECT_EQ(OriginalUrl(*root), "file:///C:/Kitob/Mundarija.htm");
  EXPECT_EQ(LocationNameForUri(UriForPath(archive_)), "Mundarija.mht");

  // The archive has no such picture, yet the address is still shown under the archive's file name.
  ArchiveUrl inside{ArchiveUrl::Kind::Part, archive_, "file://", "/C:/Kitob/Mundarija_files/x.png"};
  EXPECT_EQ(LocationNameForUri(FormatArchiveUrl(inside)), "Mundarija.mht");
}

// An empty file has no root page to point at, so the address has the kind Entry in place of Part.
TEST_F(BookUris, DamagedArchivesOpenAtTheirEntry) {
  std::optional<ArchiveUrl> entry = ParseArchiveUrl(UriForPath(damaged_));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->kind, ArchiveUrl::Kind::Entry);
  EXPECT_EQ(LocationNameForUri(UriForPath(damaged_)), "Bo'sh.mht");
}

// With no file on disk to take the spelling from, the path is used just as it was given.
TEST_F(BookUris, MissingFilesStillGetAnAddress) {
  std::string missing = folder_.Path() + "/File/Yo'q.html";
  EXPECT_EQ(UriForPath(missing), BookFileUri(missing));
  EXPECT_EQ(LocationNameForUri(UriForPath(missing)), "Yo'q.html");
}

// Only the file: address is cut down to its last segment; the https: and about: ones come back
// whole.
TEST(LocationNameForUri, NamesOtherPagesByTheirWholeAddress) {
  EXPECT_EQ(LocationNameForUri("file:///tmp/some%20where/Page.html"), "Page.html");
  EXPECT_EQ(LocationNameForUri("https://example.com/a/b.html"), "https://example.com/a/b.html");
  EXPECT_EQ(LocationNameForUri("about:blank"), "about:blank");
}

}  // namespace
