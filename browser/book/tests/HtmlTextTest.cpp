// A page's words as the web view reads them: its charset and its character references.

#include <gtest/gtest.h>

#include "HtmlText.h"

namespace {

TEST(HtmlText, CharacterReferencesAsBrowsersReadThem) {
  struct Row {
    const char* written;
    bool attribute;
    const char* read;
  };
  for (const Row& row : {
           Row{"a &amp; b &lt;p&gt; &quot;", false, "a & b <p> \""},
           Row{"&#1179;&#x49B;&#X49b", false, "қққ"},
           Row{"&nbsp;x&nbspy", false, "\u00a0x\u00a0y"},
           Row{"?a=1&copy=2&amp=3", true, "?a=1&copy=2&amp=3"},  // a query's names stay as written
           Row{"?a=1&amp;b=2", true, "?a=1&b=2"},
           Row{"&nosuch; & &#; &#0;", false, "&nosuch; & &#; \ufffd"},
       })
    EXPECT_EQ(DecodedHtml(row.written, row.attribute), row.read) << row.written;
  EXPECT_EQ(DecodedHtml(std::string_view("a\0b", 3), false), "ab");
}

TEST(HtmlText, BytesReadInTheirCharset) {
  EXPECT_EQ(AsUtf8("\xd1\xe0\xeb\xee\xec", "windows-1251"), "Салом");
  EXPECT_EQ(AsUtf8("a\xff"
                   "b",
                   "utf-8"),
            "a\ufffdb");
  EXPECT_EQ(AsUtf8("a\x98", "shift_jis"), "a\ufffd") << "a character cut off at the end";
  EXPECT_EQ(AsUtf8(std::string_view("a\0b", 3), "UTF-16LE"), "a\ufffd");
}

// A long page is read piece by piece; a character its pieces cut in two is read whole.
TEST(HtmlText, CharactersCutBetweenPieces) {
  struct Row {
    const char* encoding;
    std::string bytes;
    const char* read;
  };
  for (const Row& row :
       {Row{"utf-8",
            "a\xd2\x9b\xf0\x9f\x93\x96"
            "b\xff",
            "aқ📖b\ufffd"},
        Row{"shift_jis", "\x93\xfa\x96\x7b", "日本"}, Row{"UTF-16LE", std::string("\x9b\x04\x61\x00", 4), "қa"}}) {
    for (size_t piece = 1; piece <= 3; ++piece) {
      Utf8Reader reader(row.encoding);
      std::string read;
      for (size_t at = 0; at < row.bytes.size(); at += piece) read += reader.Read(row.bytes.substr(at, piece), false);
      read += reader.Read({}, true);
      EXPECT_EQ(read, row.read) << row.encoding << " in pieces of " << piece;
    }
  }
}

}  // namespace
