// How the reader picks the root, resolves the names of parts and finds them again.

#include "ArchiveOpening.h"

namespace {

class WebArchiveIndex : public ArchiveFileTest {};

TEST_F(WebArchiveIndex, StartParameterNamesTheRoot) {
  // The named page is second, so taking the first web page would give the wrong root. The start
  // value is written in angle brackets, like the Content-ID it must match.
  const WebArchive& archive = OpenText(Related("; start=\"<main@x>\"",
                                               "--b\nContent-Type: text/html\nContent-ID: <first@x>\n\nfirst\n"
                                               "--b\nContent-Type: text/html\nContent-ID: <main@x>\n\nmain\n"));
  ASSERT_TRUE(archive.Root());
  EXPECT_EQ(ContentText(archive, *archive.Root()), "main");
}

TEST_F(WebArchiveIndex, WithoutAStartTheFirstWebPageIsTheRoot) {
  // No part has the ID in start, so type decides, then order: the picture is passed over though it
  // comes first, and the first of the two pages wins.
  const WebArchive& archive = OpenText(Related("; start=\"<nowhere@x>\"",
                                               "--b\nContent-Type: image/png\nContent-Location: a.png\n\npng\n"
                                               "--b\nContent-Type: text/html\n\nfirst page\n"
                                               "--b\nContent-Type: text/html\n\nsecond page\n"));
  ASSERT_TRUE(archive.Root());
  EXPECT_EQ(ContentText(archive, *archive.Root()), "first page");
}

TEST_F(WebArchiveIndex, FirstPartToClaimANameKeepsIt) {
  const WebArchive& archive = OpenText(
      Related("",
              "--b\nContent-Type: text/html\nContent-Location: http://x.org/\n\npage\n"
              "--b\nContent-Type: image/png\nContent-Location: http://x.org/a.png\nContent-ID: <a@x>\n\nfirst\n"
              "--b\nContent-Type: image/png\nContent-Location: http://X.ORG/a.png\nContent-ID: <a@x>\n\nsecond\n"));
  // X.ORG and x.org are the same host, so the third part claims both names of the second and must
  // get neither.
  const ArchivePart* byLocation = archive.FindByLocation("http://x.org/a.png");
  const ArchivePart* byId = archive.FindByContentId("a@x");
  ASSERT_TRUE(byLocation && byId);
  EXPECT_EQ(ContentText(archive, *byLocation), "first");
  EXPECT_EQ(ContentText(archive, *byId), "first");
}

TEST_F(WebArchiveIndex, RelativeLocationsResolveAgainstTheNearestBase) {
  // The search for a base goes outwards. own.png has a Content-Base of its own, in-inner.png takes
  // its multipart's, and index.html falls back to the outer Content-Location, as there is no
  // Content-Base there.
  const WebArchive& archive = OpenText(
      "MIME-Version: 1.0\n"
      "Content-Type: multipart/related; boundary=outer\n"
      "Content-Location: http://site.org/book/\n\n"
      "--outer\nContent-Type: text/html\nContent-Location: index.html\n\npage\n"
      "--outer\nContent-Type: multipart/related; boundary=inner\nContent-Base: http://other.org/pics/\n\n"
      "--inner\nContent-Type: image/png\nContent-Location: in-inner.png\n\ninner\n"
      "--inner\nContent-Type: image/png\nContent-Base: http://own.org/\nContent-Location: own.png\n\nown\n"
      "--inner--\n"
      "--outer--\n");
  EXPECT_TRUE(archive.FindByLocation("http://site.org/book/index.html"));
  EXPECT_TRUE(archive.FindByLocation("http://other.org/pics/in-inner.png"));
  EXPECT_TRUE(archive.FindByLocation("http://own.org/own.png"));

  // With no base anywhere, the name hangs from thismessage:/, and its space becomes %20.
  const WebArchive& baseless = OpenText(Related("", "--b\nContent-Type: text/html\nContent-Location: a b.html\n\np\n"));
  EXPECT_TRUE(baseless.FindByLocation("thismessage:/a%20b.html"));
}

TEST_F(WebArchiveIndex, PartsNamedRelativeToNothingAreFoundFromTheRootsFolder) {
  const WebArchive& archive =
      OpenText(Related("",
                       "--b\nContent-Type: text/html\nContent-Location: file:///C:/Kitob/Bob.htm\n\npage\n"
                       "--b\nContent-Type: image/png\nContent-Location: Bob_files/image001.png\n\npng\n"));
  const ArchivePart* picture = archive.FindByLocation("file:///C:/Kitob/Bob_files/image001.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(ContentText(archive, *picture), "png");
  // The folder counts as well: an equal ending under another folder is no match.
  EXPECT_EQ(archive.FindByLocation("file:///C:/Other/Bob_files/image001.png"), nullptr);
}

TEST_F(WebArchiveIndex, AlternativeTakesTheWebPageNotThePlainText) {
  // Both versions claim one location, and a name stays with its first claimant. The plain text
  // comes first, so it must be kept from claiming the name, or the lookup at the end would give it
  // instead of the page.
  const WebArchive& archive = OpenText(
      "MIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=a\n\n"
      "--a\nContent-Type: text/plain\nContent-Location: http://x.org/\n\nplain version\n"
      "--a\nContent-Type: text/html\nContent-Location: http://x.org/\n\nhtml version\n"
      "--a--\n");
  ASSERT_TRUE(archive.Root());
  EXPECT_EQ(ContentText(archive, *archive.Root()), "html version");
  const ArchivePart* named = archive.FindByLocation("http://x.org/");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->mimeType, "text/html");
}

TEST(IsWebArchive, ByNameOrByHeaders) {
  const std::string related = "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n--b\n\n<p>\n--b--\n";
  const std::string mixed = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n--b\n\nx\n--b--\n";
  // A telling file name is enough, in either letter case and even for empty content.
  EXPECT_TRUE(IsWebArchive("a.MHT", "<p>anything</p>"));
  EXPECT_TRUE(IsWebArchive("b.Mhtml", ""));
  // Otherwise the headers decide, and a name ending in .html does not count against them; a byte
  // order mark and an empty line ahead of them are skipped.
  EXPECT_TRUE(IsWebArchive("c.html", related));
  EXPECT_TRUE(IsWebArchive("d", "\xEF\xBB\xBF\n" + related));
  EXPECT_FALSE(IsWebArchive("e.html", "<html><body>p</body></html>"));
  // Being multipart is not enough: mixed is what ordinary mail with attachments uses.
  EXPECT_FALSE(IsWebArchive("f.eml", mixed));
  EXPECT_FALSE(IsWebArchive("g.html", ""));
}

}  // namespace
