// Which references in a page's text are handed on to be pointed at the
// archive, and how they are put back.

#include <gtest/gtest.h>

#include "ReferenceRewriter.h"

namespace {

constexpr char kPage[] = "http://example.com/news/index.html";

// Every reference becomes "[<absolute URL>]" ("[/…]" when it was written
// from the site's root, or is the page's base), except those the archive is taken to know nothing
// of (here, any URL with "unknown" in it).
std::string Rewrite(const std::string& text, const std::string& location = kPage) {
  return RewriteReferences(text, location, [](const Reference& reference) {
    // An empty answer leaves the reference in the text exactly as it was written.
    if (reference.url.find("unknown") != std::string::npos) return std::string();
    // `absolute` is false for relative references, for those from the site's root or without a
    // scheme, and for the page's base; the slash makes that visible in the result.
    return (reference.absolute ? "[" : "[/") + reference.url + "]";
  });
}

struct Case {
  const char* name;
  const char* text;
  const char* rewritten;
};

const Case kRewritten[] = {
    {"DoubleQuoted", "<img src=\"http://example.com/a.png?v=1&amp;w=2\">",
     "<img src=\"[http://example.com/a.png?v=1&w=2]\">"},
    {"FragmentKept", "<img src='HTTP://EXAMPLE.COM/a.png#top'>", "<img src='[HTTP://EXAMPLE.COM/a.png]#top'>"},
    {"Unquoted", "<img src=http://example.com/a.png>", "<img src=[http://example.com/a.png]>"},
    {"CssUrl", "div { background: url( http://example.com/a.png ) }",
     "div { background: url( [http://example.com/a.png] ) }"},
    {"Srcset", "<img srcset=\"x.png 1x, http://example.com/a.png 2x\">",
     "<img srcset=\"x.png 1x, [http://example.com/a.png] 2x\">"},
    {"Cid", "<img src=\"cid:pic@mail\">", "<img src=\"[cid:pic@mail]\">"},
    {"File", "<img src=\"file:///C:/Docs/pic.png\">", "<img src=\"[file:///C:/Docs/pic.png]\">"},
    // A path from a drive is the file its maker's system read it as; a word with a colon is no path.
    {"DriveWithBackslashes", "<img src=\"C:\\Kitob\\File\\rasm.jpg\">",
     "<img src=\"[file:///C:/Kitob/File/rasm.jpg]\">"},
    {"DriveWithSlashes", "<a href='d:/Kitob/File/Bob1.html#s'>", "<a href='[file:///d:/Kitob/File/Bob1.html]#s'>"},
    {"DriveInCss", "a{background:url(C:\\K\\p.gif)}", "a{background:url([file:///C:/K/p.gif])}"},
    {"NoDrive", "<p title=\"a:b\"><img src=\"ab:\\x\">", "<p title=\"a:b\"><img src=\"ab:\\x\">"},
    {"BaseHref", "<base href=\"http://example.com/dir/\">", "<base href=\"[/http://example.com/dir/]\">"},
    {"FromTheRoot", "<img src=\"/img/a.png\">", "<img src=\"[/http://example.com/img/a.png]\">"},
    {"FromTheRootWithFragment", "<a href='/b.html#s'>", "<a href='[/http://example.com/b.html]#s'>"},
    {"FromTheRootInCss", "a{background:url(/img/a.png)}", "a{background:url([/http://example.com/img/a.png])}"},
    {"ProtocolRelative", "<img src=\"//cdn.example.com/a.png\">", "<img src=\"[/http://cdn.example.com/a.png]\">"},
    {"RelativeLink", "<a href=\"b.html#s\">", "<a href=\"[/http://example.com/news/b.html]#s\">"},
    {"RelativeLinkAfterTheBase", "<base href=\"http://example.com/dir/\"><A HREF='../up/x.html'>",
     "<base href=\"[/http://example.com/dir/]\"><A HREF='[/http://example.com/up/x.html]'>"},
    {"UnknownLeftAlone", "<img src=\"cid:unknown@x\">", "<img src=\"cid:unknown@x\">"},
    {"RelativePicture", "<img src=\"../img/a.png\">", "<img src=\"[/http://example.com/img/a.png]\">"},
    {"RelativeStyleSheet", "<link rel=stylesheet href=\"s.css\">",
     "<link rel=stylesheet href=\"[/http://example.com/news/s.css]\">"},
    {"RelativeBackground", "<td background=p.gif>", "<td background=[/http://example.com/news/p.gif]>"},
    {"RelativeCssUrl", "a{background:url( 'p.gif' )}", "a{background:url( '[/http://example.com/news/p.gif]' )}"},
    {"RelativeWithBackslashes", "<img src=\"..\\img\\a.png\">", "<img src=\"[/http://example.com/img/a.png]\">"},
    {"RelativeNameWithSpaces", "<img src=\"my picture.png\">",
     "<img src=\"[/http://example.com/news/my%20picture.png]\">"},
    {"ClimbingAboveTheSite", "<img src='../../../x.png'>", "<img src='[/http://example.com/x.png]'>"},
    {"RelativeImport", "@import \"s.css\";", "@import \"[/http://example.com/news/s.css]\";"},
    {"RelativeBackgroundSound", "<bgsound src=kuy.mid>", "<bgsound src=[/http://example.com/news/kuy.mid]>"},
    // Its URLs come each with its size: taken whole, the size would become part of the name.
    {"RelativeSrcsetAsWritten", "<img srcset=\"x.png 1x, y.png 2x\">", "<img srcset=\"x.png 1x, y.png 2x\">"},
    {"RelativeInAnAttributeOfNoReference", "<p title='b.html'>", "<p title='b.html'>"},
};

class Rewritten : public testing::TestWithParam<Case> {};

// Quotes, blanks and neighbouring attributes are compared too: only the reference itself may be
// replaced.
TEST_P(Rewritten, PointsTheReferenceAtTheArchive) { EXPECT_EQ(Rewrite(GetParam().text), GetParam().rewritten); }

INSTANTIATE_TEST_SUITE_P(References, Rewritten, testing::ValuesIn(kRewritten),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Among these are a fragment alone, a mailto: address, attributes that only resemble href, and
// slashes in scripts and text that are division, patterns or fractions. The callback would put
// brackets around anything it was handed, so equal text means that nothing was.
TEST(Rewriter, LeavesTextScriptsAndWhatIsNoReferenceAlone) {
  for (const char* text :
       {"<p>See http://example.com/a.png for more</p>", "<!-- saved from url=(0022)http://example.com/ -->",
        "<a href=\"mailto:someone@example.com\">", "<p title=\"a.png\">", "<script>img.src = 'a.png'</script>",
        "<a href=\"#top\">", "profile:x", "<p>file: cid: http:</p>",
        "<script>x = a / b; y = s.replace(/a\\/b/g, ''); z = s.split('/')</script>", "<p>1/2 and 3 / 4</p>",
        "<a href=\"mailto:a@example.com\">", "<a title=\"x.html\">", "<a data-href=\"x.html\">",
        "<a href=\"<a href=\"\">"})
    EXPECT_EQ(Rewrite(text), text);
}

TEST(Rewriter, ReferencesFromTheRootOfAPartWithoutLocationStayInTheMessage) {
  // With no location to resolve against, the base is thismessage:/, the one kArchiveBase names.
  EXPECT_EQ(Rewrite("<img src='/a.png'>", ""), "<img src='[/thismessage:/a.png]'>");
}

// `written` is the spelling that can be compared with a Content-Location that is itself relative.
// The leading blank and the fragment are gone and backslashes are slashes, but the ".." steps are
// kept. It is empty for an absolute reference, which is handed on all the same.
TEST(Rewriter, HandsOnARelativeReferenceAsItWasWritten) {
  std::vector<std::string> written;
  RewriteReferences("<img src=\" ..\\..\\x.png#a\"><img src=\"http://example.com/y.png\">", kPage,
                    [&](const Reference& reference) {
                      written.push_back(reference.written);
                      // Nothing is replaced; the test looks only at what was collected.
                      return std::string();
                    });
  EXPECT_EQ(written, (std::vector<std::string>{"../../x.png", ""}));
}

}  // namespace
