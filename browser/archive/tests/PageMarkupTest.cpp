// What of a page is markup, where references are pointed elsewhere, and what is the page's
// own text, which keeps its words.

#include <gtest/gtest.h>

#include "PageMarkup.h"
#include "ReferenceRewriter.h"

namespace {

// Every absolute reference the rewriter is handed becomes "[…]".
std::string Rewritten(const std::string& page) {
  // The callback puts brackets around whatever it is given, so a URL that comes out without them
  // was never handed on.
  return RewritePageReferences(page, "file:///C:/Kitob/File/bob.html",
                               [](const Reference& reference) { return "[" + reference.url + "]"; });
}

struct Case {
  const char* name;
  const char* page;
  // The page after rewriting; equal to `page` where the URL stands in text and not in markup.
  const char* shown;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Several rows write one URL where it must stay and another after it, as in RawMarkupInXmp,
// Comment and ScriptString: the second shows that rewriting resumes once the element or comment
// has ended. An end tag counts in any letter case and with a blank before its ">", and a ">"
// inside quotes does not end a tag. A tag cut off by the end of the page is still markup.
const Case kCases[] = {
    {"Attribute", "<img src=\"file:///C:/a.png\">", "<img src=\"[file:///C:/a.png]\">"},
    {"UnquotedAttribute", "<a href=file:///C:/a.html>a</a>", "<a href=[file:///C:/a.html]>a</a>"},
    {"AttributeValueHoldingAGreaterThan", "<img alt=\"a > b\" src=\"file:///C:/a.png\">",
     "<img alt=\"a > b\" src=\"[file:///C:/a.png]\">"},
    {"StyleAttribute", "<div style=\"background:url(file:///C:/a.png)\">",
     "<div style=\"background:url([file:///C:/a.png])\">"},
    {"StyleSheet", "<style>body { background: url('file:///C:/a.png') }</style>",
     "<style>body { background: url('[file:///C:/a.png]') }</style>"},
    // A lesson about markup writes it as text.
    {"EscapedMarkupInPre", "<pre>&lt;img src=\"file:///C:/a.png\"&gt;</pre>",
     "<pre>&lt;img src=\"file:///C:/a.png\"&gt;</pre>"},
    {"TextWithAnEqualsAndAQuote", "<p>Yozing: src=\"file:///C:/a.png\"</p>", "<p>Yozing: src=\"file:///C:/a.png\"</p>"},
    {"RawMarkupInXmp", "<xmp><img src=\"file:///C:/a.png\"></xmp><img src=\"file:///C:/b.png\">",
     "<xmp><img src=\"file:///C:/a.png\"></xmp><img src=\"[file:///C:/b.png]\">"},
    {"Textarea", "<textarea><a href=\"file:///C:/a.html\"></textarea>",
     "<textarea><a href=\"file:///C:/a.html\"></textarea>"},
    {"Plaintext", "<plaintext><img src=\"file:///C:/a.png\">", "<plaintext><img src=\"file:///C:/a.png\">"},
    {"Comment", "<!-- <img src=\"file:///C:/a.png\"> --><img src=\"file:///C:/b.png\">",
     "<!-- <img src=\"file:///C:/a.png\"> --><img src=\"[file:///C:/b.png]\">"},
    {"ScriptString", "<script>var a = \"<img src='file:///C:/a.png'>\";</script><img src='file:///C:/b.png'>",
     "<script>var a = \"<img src='file:///C:/a.png'>\";</script><img src='[file:///C:/b.png]'>"},
    {"ScriptEndTagInOtherCase", "<SCRIPT>x = 'file:///C:/a.png'</Script ><img src=file:///C:/b.png>",
     "<SCRIPT>x = 'file:///C:/a.png'</Script ><img src=[file:///C:/b.png]>"},
    {"LessThanInText", "<p>1 < 2 = \"file:///C:/a.png\"</p>", "<p>1 < 2 = \"file:///C:/a.png\"</p>"},
    {"Doctype", "<!DOCTYPE html><a href=\"file:///C:/a.html\">", "<!DOCTYPE html><a href=\"[file:///C:/a.html]\">"},
    {"UnclosedTag", "<img src=\"file:///C:/a.png", "<img src=\"[file:///C:/a.png]"},
};

class PageMarkupCases : public testing::TestWithParam<Case> {};

// The whole page is compared, so the text around a reference must come through unchanged as well.
TEST_P(PageMarkupCases, KeepTheWordsOfThePage) { EXPECT_EQ(Rewritten(GetParam().page), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(PageMarkup, PageMarkupCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Pins the spans themselves, which the cases above see only through their effect on references.
TEST(PageMarkup, SpansTagsAndStyleSheetsOnly) {
  const std::string page = "a<b x='>'>c<style>d</style><!--e--><script>f</script>";
  // Each pair is the offset of the first byte and the offset just past the last. The tag at 1 runs
  // to 10 because the ">" at 7 is quoted. The style sheet's "d" is a span of its own, {18, 19},
  // not joined to the tags it touches. Left out are the text at 10, the comment from 27 to 35 and
  // the script's "f" at 43; the script's tags are kept.
  EXPECT_EQ(PageMarkup(page), (std::vector<MarkupSpan>{{1, 10}, {11, 18}, {18, 19}, {19, 27}, {35, 43}, {44, 53}}));
}

}  // namespace
