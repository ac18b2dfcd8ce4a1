/*
 * Runs the rewriter on an archive opened from disk, where the archive's own parts decide what each
 * reference becomes. The fixture writes a small MHTML file, opens it and keeps both the archive
 * and its path, which every rewrite needs. Expected addresses are built with the same functions
 * that serve parts and format outside addresses, so the tests fix which address is chosen and not
 * how it is spelled.
 */
#include "ArchiveOpening.h"
#include "ArchiveUrl.h"
#include "ReferenceRewriter.h"

namespace {

class Rewriter : public ArchiveFileTest {
 protected:
  void SetUp() override {
    // The parts differ in how they can be found: by an http location, by Content-ID alone, or by a
    // location that is itself a cid: URL. The picture's location holds a raw &, so &amp; in a page
    // must be decoded before it can match.
    path_ = folder_.Write("site.mht",
                          "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n"
                          "--b\nContent-Type: text/html\nContent-Location: http://example.com/news/index.html\n\np\n"
                          "--b\nContent-Type: image/png\nContent-Location: http://example.com/img/a.png?v=1&w=2\n\na\n"
                          "--b\nContent-Type: image/png\nContent-ID: <pic@mail>\n\nc\n"
                          "--b\nContent-Type: text/css\nContent-Location: cid:css@blink\n\ns\n"
                          "--b--\n");
    archive_ = std::move(WebArchive::Open(path_).archive);
    // A fatal failure in SetUp keeps the test body from running, so the helpers below can
    // dereference archive_ without a check.
    ASSERT_TRUE(archive_);
  }

  std::string Rewrite(const std::string& text) { return RewriteReferences(text, *archive_, path_); }

  // The location must name a part written in SetUp, since the lookup's result is dereferenced
  // directly.
  std::string Served(const char* location) { return ServedUrlOf(path_, *archive_->FindByLocation(location)); }
  std::string Outside(const char* origin, const char* path) {
    return FormatArchiveUrl({ArchiveUrl::Kind::Outside, path_, origin, path});
  }

  std::string path_;
};

// All spellings must reach the same part: an upper-case scheme and host still match, and #top is
// added after the served address. In the srcset, x.png stays because the archive has no such part.
TEST_F(Rewriter, HeldAbsoluteReferencesPointIntoTheArchive) {
  std::string picture = Served("http://example.com/img/a.png?v=1&w=2");
  EXPECT_EQ(Rewrite("<img src=\"http://example.com/img/a.png?v=1&amp;w=2\">"), "<img src=\"" + picture + "\">");
  EXPECT_EQ(Rewrite("<img src='HTTP://EXAMPLE.COM/img/a.png?v=1&w=2#top'>"), "<img src='" + picture + "#top'>");
  EXPECT_EQ(Rewrite("<img src=http://example.com/img/a.png?v=1&w=2>"), "<img src=" + picture + ">");
  EXPECT_EQ(Rewrite("div { background: url( http://example.com/img/a.png?v=1&w=2 ) }"),
            "div { background: url( " + picture + " ) }");
  EXPECT_EQ(Rewrite("<img srcset=\"x.png 1x, http://example.com/img/a.png?v=1&w=2 2x\">"),
            "<img srcset=\"x.png 1x, " + picture + " 2x\">");
}

TEST_F(Rewriter, CidReferencesPointAtTheirPart) {
  EXPECT_EQ(Rewrite("<img src=\"cid:pic@mail\">"), "<img src=\"" + Served("cid:pic@mail") + "\">");
  EXPECT_EQ(Rewrite("<link href=\"cid:css@blink\">"), "<link href=\"" + Served("cid:css@blink") + "\">");
  EXPECT_EQ(Rewrite("<img src=\"cid:unknown@x\">"), "<img src=\"cid:unknown@x\">");
}

TEST_F(Rewriter, OtherAbsoluteReferencesBecomeOutsideAddresses) {
  EXPECT_EQ(Rewrite("<a href=\"https://other.org/page?q=1#s\">"),
            "<a href=\"" + Outside("https://other.org", "/page?q=1") + "#s\">");
  EXPECT_EQ(Rewrite("<link rel=preconnect href=\"https://fonts.example.net\">"),
            "<link rel=preconnect href=\"" + Outside("https://fonts.example.net", "/") + "\">");
  EXPECT_EQ(Rewrite("<img src=\"file:///C:/Docs/pic.png\">"),
            "<img src=\"" + Outside("file://", "/C:/Docs/pic.png") + "\">");
}

TEST_F(Rewriter, LeavesTextAndRelativeReferencesAlone) {
  for (const char* text :
       {"<p>See http://example.com/img/a.png?v=1&w=2 for more</p>", "<!-- saved from url=(0022)http://example.com/ -->",
        "<img src=\"../img/a.png\">", "<a href=\"mailto:someone@example.com\">", "<a href=\"#top\">", "profile:x",
        "<p>file: cid: http:</p>"})
    EXPECT_EQ(Rewrite(text), text);
}

}  // namespace
