// Scripts made unreadable by the old engine's script encoder, read back as that engine read them.

#include <gtest/gtest.h>

#include "EncodedScripts.h"

namespace {

struct Block {
  const char* name;
  const char* encoded;
  const char* script;
};

void PrintTo(const Block& block, std::ostream* out) { *out << block.name; }

const Block kBlocks[] = {
    {"OneCall", "#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@", "alert('salom');"},
    // "<", ">", "@" and the line ends are written as "@" and a sign of their own, and take
    // one place each.
    {"EscapedSignsAndLineEnds", "#@~^OAAAAA==r6PcmP@!P4,[L~m,@*~N*Pa~{PBm@$4Ei@#@&-CD,X,'~FI@&iYC4vbiqQsAAA==^#~@",
     "if (a < b && c > d) x = 'a@b';\r\nvar y = 1;\n\ttab();"},
    // Letters beyond ASCII were left as they stood and take no place.
    {"CyrillicLettersInUtf8",
     "#@~^FwAAAA==-mD~kP{PB\xD0\xA1\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xBC"
     "BP9;xHWviXQUAAA==^#~@",
     "var s = '\xD0\xA1\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xBC, dunyo';"},
    {"VisualBasic", "#@~^DgAAAA==\\ko$K6,J?mVKhJsAQAAA==^#~@", "MsgBox \"Salom\""},
};

class EncodedBlocks : public testing::TestWithParam<Block> {};

TEST_P(EncodedBlocks, DecodeToTheScriptTheyStandFor) {
  std::optional<std::string> script = DecodeScriptBlock(GetParam().encoded);
  ASSERT_TRUE(script);
  EXPECT_EQ(*script, GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(EncodedScripts, EncodedBlocks, testing::ValuesIn(kBlocks),
                         [](const testing::TestParamInfo<Block>& info) { return info.param.name; });

TEST(EncodedScripts, WhatIsNotABlockIsNone) {
  for (const char* text : {"", "#@~^^#~@", "#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==",
                           "#@~^DwAAAAC^+.D`E/l^Wsv#pDgUAAAA^#~@", "alert('salom');"})
    EXPECT_FALSE(DecodeScriptBlock(text)) << text;
}

struct Page {
  const char* name;
  const char* written;
  const char* shown;
};

void PrintTo(const Page& page, std::ostream* out) { *out << page.name; }

const Page kPages[] = {
    {"EncodedJScript", "<p>a</p><script language=\"JScript.Encode\">#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@</script>",
     "<p>a</p><script language=\"JScript\">alert('salom');</script>"},
    // As the encoder left a page: its marker comment before the block, the block inside the
    // comment that hid the script from browsers without scripts.
    {"AsTheEncoderLeftIt",
     "<SCRIPT LANGUAGE=\"JScript.Encode\"><!--//**Start Encode**#@~^FwAAAA==@#@&ls\x7f"
     "DD`Bkl^G:E#I@#@&PAUAAA==^#~@//-->\n</SCRIPT>",
     "<SCRIPT LANGUAGE=\"JScript\"><!--//**Start Encode**\r\nalert('salom');\r\n//-->\n</SCRIPT>"},
    {"EncodedVisualBasic", "<script language=VBScript.Encode>#@~^DgAAAA==\\ko$K6,J?mVKhJsAQAAA==^#~@</script>",
     "<script language=VBScript>MsgBox \"Salom\"</script>"},
    {"EncodedByType",
     "<script type=\"text/jscript.encode\" defer>#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@</script><p>b</p>",
     "<script type=\"text/jscript\" defer>alert('salom');</script><p>b</p>"},
    {"SeveralScripts",
     "<script language=\"JScript.Encode\">#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@</script><script>var a = 1;</script>"
     "<script language=\"JScript.Encode\">#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@</script>",
     "<script language=\"JScript\">alert('salom');</script><script>var a = 1;</script>"
     "<script language=\"JScript\">alert('salom');</script>"},
    // A plain script that only writes the encoder's signs is the page's own text.
    {"PlainScriptStays", "<script>var sign = '#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@';</script>",
     "<script>var sign = '#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@';</script>"},
    {"TextOutsideScriptsStays", "<p>#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@</p>",
     "<p>#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@</p>"},
    {"BlockCutShortStays", "<script language=\"JScript.Encode\">#@~^DwAAAA==C^+.D`E/l</script>",
     "<script language=\"JScript\">#@~^DwAAAA==C^+.D`E/l</script>"},
    {"UnclosedScript", "<script language=\"JScript.Encode\">#@~^DwAAAA==C^+.D`E/l^Wsv#pDgUAAA==^#~@",
     "<script language=\"JScript\">alert('salom');"},
};

class EncodedPages : public testing::TestWithParam<Page> {};

TEST_P(EncodedPages, RunTheirEncodedScripts) { EXPECT_EQ(DecodeEncodedScripts(GetParam().written), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(EncodedScripts, EncodedPages, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<Page>& info) { return info.param.name; });

}  // namespace
