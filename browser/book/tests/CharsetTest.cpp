// Which character set an undeclared text of the book is read in, and when a text's own
// declaration is left to the web view.

#include <gtest/gtest.h>

#include "Charset.h"

namespace {

// "O'zbekiston tarixi haqida" and "Ўзбекистон тарихи ҳақида" in the code pages of the time.
constexpr char kLatin1252[] =
    "<h1>O\x91zbekiston tarixi</h1><p>Bu kitob o\x91zbek xalqining tarixi haqida, g\x91oyalar.</p>";
// A1 is the letter Ў in windows-1251, which Russian does not use, so the detection has to cope
// with more than the Russian alphabet.
constexpr char kCyrillic1251[] = "<h1>\xA1\xE7\xE1\xE5\xEA\xE8\xF1\xF2\xEE\xED \xF2\xE0\xF0\xE8\xF5\xE8</h1>";
// KOI8-R has its small letters at C0-DF and its capitals at E0-FF, the reverse of windows-1251.
// Read in the wrong one of the two, the text is still Cyrillic letters, but in an unlikely order
// and letter case.
constexpr char kRussianKoi8[] =
    "<p>\xE9\xD3\xD4\xCF\xD2\xC9\xD1 \xF5\xDA\xC2\xC5\xCB\xC9\xD3\xD4\xC1\xCE\xC1. \xFC\xD4\xC1 \xCB\xCE\xC9\xC7\xC1 "
    "\xD2\xC1\xD3\xD3\xCB\xC1\xDA\xD9\xD7\xC1\xC5\xD4 \xCF \xD0\xD2\xCF\xDB\xCC\xCF\xCD \xCE\xC1\xD2\xCF\xC4\xC1.</p>";
// F0, FE, FD and DD are among the few places where windows-1254 differs from windows-1252, so they
// are what tells the two apart. The literal is split after E7 because the "e" that follows is a
// hex digit and would be taken into the escape.
constexpr char kTurkish1254[] =
    "<p>T\xFCrk\xE7"
    "e \xF6\xF0renmek \xE7ok g\xFCzel, \xFEimdi ba\xFEl\xFDyoruz. \xDDstanbul a\xF0\xE7</p>";
// Latin and Cyrillic together, which neither windows-1252 nor windows-1251 can hold; each
// character beyond ASCII is a valid two-byte sequence.
constexpr char kUtf8[] = "<h1>O\xCA\xBBzbekiston \xD0\x8E\xD0\xB7\xD0\xB1\xD0\xB5\xD0\xBA</h1>";

struct Text {
  const char* name;
  std::string text;
  const char* mimeType;
  // Empty both for a text that declares its own charset and for content that is no text, such as
  // the picture.
  const char* sent;  // the charset the reply names; "" for none
};

void PrintTo(const Text& text, std::ostream* out) { *out << text.name; }

// A declaration is honoured even when the bytes contradict it: the page marked koi8-r holds
// windows-1251 text, and still nothing is sent. Where the <meta> stands decides whether it counts:
// after 3000 spaces of style in the head it does, after 2000 letters of body text it does not, nor
// inside a comment or a script. Plain ASCII is sent as utf-8, and two Cyrillic letters, too few to
// judge by, as windows-1251. The UTF-16 row gives its length, 6, because of its zero bytes.
const Text kTexts[] = {
    {"Latin1252Page", kLatin1252, "text/html", "windows-1252"},
    {"Cyrillic1251Page", kCyrillic1251, "text/html", "windows-1251"},
    {"Koi8Page", kRussianKoi8, "text/html", "koi8-r"},
    {"Turkish1254Page", kTurkish1254, "text/html", "windows-1254"},
    {"Utf8Page", kUtf8, "text/html", "utf-8"},
    {"AsciiPage", "<p>hello</p>", "text/html", "utf-8"},
    {"Cyrillic1251TextFile", kCyrillic1251, "text/plain", "windows-1251"},
    {"Cyrillic1251StyleSheet", std::string("h1:after{content:\"") + kCyrillic1251 + "\"}", "text/css", "windows-1251"},
    {"Cyrillic1251Script", std::string("var t = '") + kCyrillic1251 + "';", "application/javascript", "windows-1251"},
    {"ShortCyrillicDefaultsTo1251", "<b>\xC4\xE0</b>", "text/html", "windows-1251"},
    {"MetaCharset", std::string("<html><head><meta charset=\"koi8-r\">") + kCyrillic1251, "text/html", ""},
    {"MetaHttpEquiv",
     std::string("<HTML><HEAD><META HTTP-EQUIV=Content-Type CONTENT=\"text/html; charset=windows-1251\">") + kLatin1252,
     "text/html", ""},
    {"MetaAfterAHeadFullOfStyle",
     "<html><head><style>" + std::string(3000, ' ') + "</style><meta charset=utf-8></head>" + kCyrillic1251,
     "text/html", ""},
    {"MetaInBodyTextIsNotADeclaration",
     "<html><body><p>" + std::string(2000, 'x') + "</p><meta charset=utf-8>" + kCyrillic1251, "text/html",
     "windows-1251"},
    {"MetaInACommentIsNotADeclaration", std::string("<!-- <meta charset=utf-8> -->") + kCyrillic1251, "text/html",
     "windows-1251"},
    {"MetaInAScriptIsNotADeclaration", std::string("<script>'<meta charset=utf-8>'</script>") + kCyrillic1251,
     "text/html", "windows-1251"},
    {"XmlDeclaration", std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><html>") + kLatin1252,
     "application/xhtml+xml", ""},
    {"ByteOrderMark", std::string("\xEF\xBB\xBF") + kUtf8, "text/html", ""},
    {"Utf16ByteOrderMark", std::string("\xFF\xFE<\0p\0", 6), "text/plain", ""},
    {"CharsetRule", std::string("@charset \"koi8-r\"; h1:after{content:\"") + kRussianKoi8 + "\"}", "text/css", ""},
    {"Picture", "\x89PNG\r\n\x1A\n\xC4\xE0", "image/png", ""},
};

// Holds no state; it only ties the rows to the test.
class Charsets : public testing::TestWithParam<Text> {};

TEST_P(Charsets, UndeclaredTextIsReadAsWritten) {
  EXPECT_EQ(CharsetToSend(GetParam().text, GetParam().mimeType), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Texts, Charsets, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<Text>& info) { return info.param.name; });

// D0 opens a two-byte character. As the last byte it may just be where reading stopped, so the
// text stays utf-8; followed by "a" it is an error, and the text can't be utf-8.
TEST(Charset, AUtf8CharacterCutOffAtTheEndOfWhatWasReadIsStillUtf8) {
  std::string text = std::string(kUtf8) + "\xD0";
  EXPECT_EQ(DetectCharset(text), "utf-8");
  // Split in two literals, since "a" is a hex digit and would otherwise become part of the escape.
  EXPECT_NE(DetectCharset(std::string(kUtf8) + "\xD0"
                                               "a"),
            "utf-8")
      << "but not one broken in the middle";
}

// Where a declared charset counts, and which counts first: what the check predicts the view
// decodes a page in, and whether the page's declarations disagree.
struct Declared {
  const char* name;
  std::string text;
  // A charset named from outside the text; "" when there is none.
  const char* label;
  // In the order they count, the strongest first. The names are compared as exact strings: the
  // byte order mark is reported as "UTF-8", a <meta> as the page spells it.
  std::vector<std::string> declared;
  // The first of the declared names, or what is detected from the bytes when nothing is declared.
  const char* readIn;
};

void PrintTo(const Declared& declared, std::ostream* out) { *out << declared.name; }

class Declarations : public testing::TestWithParam<Declared> {};

// Both functions get the same text and label, so a row also shows that they agree: the list tells
// of a conflict, and the single name says which side wins it.
TEST_P(Declarations, CountWhereTheViewLooksForThem) {
  EXPECT_EQ(DeclaredCharsets(GetParam().text, "text/html", GetParam().label), GetParam().declared);
  EXPECT_EQ(CharsetReadIn(GetParam().text, "text/html", GetParam().label), GetParam().readIn);
}

// A byte order mark goes before a <meta>, a label goes before a <meta>, and of two <meta> tags the
// earlier wins. The losers stay in the list: a page labelled windows-1251 with a <meta> of koi8-r
// gives both names, in that order, and is read in windows-1251.
INSTANTIATE_TEST_SUITE_P(
    Pages, Declarations,
    testing::Values(
        Declared{"None", kCyrillic1251, "", {}, "windows-1251"},
        Declared{"MetaCharset", std::string("<meta charset='koi8-r'>") + kCyrillic1251, "", {"koi8-r"}, "koi8-r"},
        Declared{"MetaHttpEquiv",
                 std::string("<META HTTP-EQUIV=Content-Type CONTENT=\"text/html; charset=windows-1251\">") + kLatin1252,
                 "",
                 {"windows-1251"},
                 "windows-1251"},
        Declared{"TwoMetasTheFirstCounts",
                 "<meta charset=utf-8><meta charset=windows-1251>",
                 "",
                 {"utf-8", "windows-1251"},
                 "utf-8"},
        // Beyond the tags that open the page a <meta> is read by nothing: the server labels
        // the page with what it detects, and the view goes by the label.
        Declared{"MetaLateInTheBody",
                 "<html><body><p>" + std::string(2000, 'x') + "</p><meta charset=utf-8>" + kCyrillic1251,
                 "",
                 {},
                 "windows-1251"},
        Declared{"ByteOrderMarkBeforeAMeta",
                 std::string("\xEF\xBB\xBF<meta charset=windows-1251>") + kUtf8,
                 "",
                 {"UTF-8", "windows-1251"},
                 "UTF-8"},
        Declared{"LabelBeforeTheMeta",
                 "<meta charset=koi8-r><p>x</p>",
                 "windows-1251",
                 {"windows-1251", "koi8-r"},
                 "windows-1251"}),
    [](const testing::TestParamInfo<Declared>& info) { return info.param.name; });

}  // namespace
