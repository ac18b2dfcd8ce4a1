// The book's HTML tokenizer on the forms browsers forgive, and the places it tells.

#include <gtest/gtest.h>

#include "HtmlTokens.h"

namespace {

// Each token as "<name attribute=[value]@offset>", "</name>", "T[text]", "C[content]" or
// "![comment]", one after another; a run told in several pieces is shown as one.
class Written : public HtmlTokenReader {
 public:
  void Tag(const HtmlTag& tag) override {
    out += tag.endTag ? "</" + tag.name : "<" + tag.name;
    for (const HtmlAttribute& a : tag.attributes)
      out += " " + std::string(a.name) + "=[" + std::string(a.value) + "]@" + std::to_string(a.valueStart);
    out += ">";
    places.push_back(tag.position);
    for (const HtmlAttribute& a : tag.attributes) places.push_back(a.position);
    runEnd = std::string::npos;
  }
  void Text(HtmlText kind, std::string_view text, size_t start, TextPosition) override {
    if (start == runEnd && kind == runKind) {
      out.insert(out.size() - 1, text);
    } else {
      out += (kind == HtmlText::Text ? "T[" : kind == HtmlText::Content ? "C[" : "![") + std::string(text) + "]";
    }
    runKind = kind;
    runEnd = start + text.size();
  }
  std::string out;
  std::vector<TextPosition> places;  // of each tag and its attributes' values

 private:
  HtmlText runKind = HtmlText::Text;
  size_t runEnd = std::string::npos;
};

Written Read(std::string_view page, size_t piece) {
  Written written;
  HtmlTokenizer tokenizer(written);
  for (size_t at = 0; at < page.size(); at += piece) tokenizer.Read(page.substr(at, piece));
  tokenizer.End();
  return written;
}

struct Case {
  const char* name;
  std::string page;
  std::string tokens;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"UnquotedValues", "<a href=bob.html title=x>b</a>", "<a href=[bob.html]@8 title=[x]@23>T[b]</a>"},
    {"GreaterThanInAQuotedValue", "<img alt='a > b' src=\"c.png\">", "<img alt=[a > b]@10 src=[c.png]@22>"},
    {"TagsInCapitals", "<IMG SRC=\"a.png\"></P>", "<img SRC=[a.png]@10></p>"},
    {"BlanksAroundTheEquals", "<a href = \"x\" hidden>", "<a href=[x]@11 hidden=[]@14>"},
    {"CommentHoldingTags", "<!-- <img src=a.png> -->x", "![<!-- <img src=a.png> -->]T[x]"},
    {"CommentsEndedEarly", "<!-->a<!--->b<!-- c --!>d", "![<!-->]T[a]![<!--->]T[b]![<!-- c --!>]T[d]"},
    {"CommentNeverClosed", "a<!-- <img src=b.png>", "T[a]![<!-- <img src=b.png>]"},
    {"ScriptNeverClosed", "<script>x = \"<img src=b.png>\";", "<script>C[x = \"<img src=b.png>\";]"},
    {"ScriptEndsOnlyAtItsOwnEndTag", "<script>a</scripts>b</SCRIPT >c", "<script>C[a</scripts>b]</script>T[c]"},
    {"TextElementsHoldMarkupAsText", "<textarea><b>x</b></textarea><xmp><i></xmp><title>&lt;t</title>",
     "<textarea>C[<b>x</b>]</textarea><xmp>C[<i>]</xmp><title>C[&lt;t]</title>"},
    {"NoscriptIsTextWhereScriptsRun", "<noscript><img src=a.png></noscript>",
     "<noscript>C[<img src=a.png>]</noscript>"},
    {"PlaintextToTheEnd", "<plaintext></plaintext><b>", "<plaintext>C[</plaintext><b>]"},
    {"LessThansThatStartNoTag", "1 < 2 <3 <>a", "T[1 < 2 <3 <>a]"},
    {"DoctypeAndOddEndTags", "<!DOCTYPE html></><?x?> </3>", "![<!DOCTYPE html>]![<?x?>]T[ ]![</3>]"},
    {"TagNeverClosed", "<p>a<img src=\"b.png", "<p>T[a]<img src=[b.png]@14>"},
    {"NulBytes", std::string("<p>a\0b<img src=\"c\0.png\">", 24), std::string("<p>T[a\0b]<img src=[c\0.png]@16>", 30)},
    {"SelfClosingAndSlashes", "<br/><img/src=a.png />", "<br><img src=[a.png]@14>"},
};

class Tokens : public testing::TestWithParam<Case> {};

TEST_P(Tokens, AsABrowserTellsThem) {
  Written written;
  ReadHtmlTokens(GetParam().page, written);
  EXPECT_EQ(written.out, GetParam().tokens);
  // A long page is read piece by piece: wherever the pieces end, the tokens are the same.
  for (size_t piece : {1, 2, 3, 5, 8})
    EXPECT_EQ(Read(GetParam().page, piece).out, GetParam().tokens) << "in pieces of " << piece;
}

INSTANTIATE_TEST_SUITE_P(HtmlTokens, Tokens, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(HtmlTokens, TheFirstOfTwoAttributesOfOneNameCounts) {
  struct First : HtmlTokenReader {
    void Tag(const HtmlTag& tag) override { src = std::string(tag.Find("src")->value); }
    void Text(HtmlText, std::string_view, size_t, TextPosition) override {}
    std::string src;
  } first;
  ReadHtmlTokens("<img SRC=a.png src=b.png>", first);
  EXPECT_EQ(first.src, "a.png");
}

// Where each tag and value stands, whatever line ends the page was saved with and wherever
// its pieces end.
TEST(HtmlTokens, PlacesInLinesAndCharacters) {
  const std::string page = "a\r<img src=x.png>\r\n<p title='\xd2\x9b'\nid=b>\n\n\t<a href=c>";
  const std::vector<TextPosition> places = {{2, 1}, {2, 10}, {3, 1}, {3, 11}, {4, 4}, {6, 2}, {6, 10}};
  Written whole;
  ReadHtmlTokens(page, whole);
  EXPECT_EQ(whole.places, places);
  for (size_t piece : {1, 2, 4}) EXPECT_EQ(Read(page, piece).places, places) << "in pieces of " << piece;
}

// Lines as an editor counts them, whichever line ends the page was saved with; columns in
// characters, not bytes.
TEST(TextPositions, CountLinesAndCharacters) {
  struct Row {
    const char* text;
    size_t offset;
    TextPosition at;
  };
  for (const Row& row :
       {Row{"ab\ncd", 4, {2, 2}}, Row{"ab\r\ncd", 5, {2, 2}}, Row{"ab\rcd", 4, {2, 2}}, Row{"\r\r\n\n", 4, {4, 1}},
        Row{"\xd2\x9b\xd2\x9b"
            "a",
            4,
            {1, 3}},
        Row{"\ta", 1, {1, 2}}}) {
    TextPositions positions(row.text);
    EXPECT_EQ(positions.At(row.offset), row.at) << row.text;
    // The lines alone, as a whole archive's are counted, end where the positions' do.
    EXPECT_EQ(LineEndsIn(std::string_view(row.text).substr(0, row.offset)), row.at.line - 1) << row.text;
  }
  EXPECT_EQ(LineEndsIn("a\r"), 1) << "a carriage return at the very end";
  // Asked in steps, a carriage return and the line feed after it still end one line.
  TextPositions steps("a\r\nb");
  EXPECT_EQ(steps.At(2), (TextPosition{2, 1}));
  EXPECT_EQ(steps.At(3), (TextPosition{2, 1}));
  EXPECT_EQ(steps.At(4), (TextPosition{2, 2}));
}

}  // namespace
