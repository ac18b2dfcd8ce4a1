// What a part is taken for, and how its text is read.

#include "ArchiveOpening.h"
#include "PartTypes.h"

namespace {

class PartTypes : public ArchiveFileTest {};

// One part lacks a Content-Type and the other has the catch-all application/octet-stream; in both
// cases the extension decides, and .JPG counts like .jpg.
TEST_F(PartTypes, UnlabelledPartsAreTypedByTheirName) {
  const WebArchive& archive =
      OpenText(Related("",
                       "--b\nContent-Type: text/html\n\np\n"
                       "--b\nContent-Location: pics/photo.JPG\n\nj\n"
                       "--b\nContent-Type: application/octet-stream\nContent-Location: style.css\n\nc\n"));
  EXPECT_EQ(archive.FindByLocation("thismessage:/pics/photo.JPG")->mimeType, "image/jpeg");
  EXPECT_EQ(archive.FindByLocation("thismessage:/style.css")->mimeType, "text/css");
}

// Content and label go together unchanged: byte 0xE9 is not turned into UTF-8, so whoever reads
// the part needs the label to make sense of it.
TEST_F(PartTypes, CharsetLabelTravelsWithThePart) {
  const WebArchive& archive =
      OpenText(Related("",
                       "--b\nContent-Type: text/html; charset=\"Windows-1252\"\n\n\xe9t\xe9\n"
                       "--b\nContent-Type: text/css; charset=koi8-r\nContent-Location: s.css\n\nb{}\n"));
  EXPECT_EQ(archive.Root()->charset, "Windows-1252");
  EXPECT_EQ(archive.FindByLocation("thismessage:/s.css")->charset, "koi8-r");
  EXPECT_EQ(ContentText(archive, *archive.Root()), "\xe9t\xe9") << "the bytes stay in their charset";
}

struct WideText {
  const char* name;
  std::string charset;
  std::string bytes;
  // Different from an empty string, which would be a converted text with nothing in it.
  std::optional<std::string> utf8;  // nothing when the text is to be read as it is
};

// A mark wins over the label, as in the windows-1251 case. FF FE 00 00 also starts with the UTF-16
// mark FF FE, so the longer mark has to be tried first. Without a mark, a label that leaves the
// byte order open means little endian. Bytes 16 04 are then U+0416, in UTF-8 D0 96. Three bytes
// cannot be whole UTF-16 units, so that text is not converted at all. Lengths are given because of
// the NULs.
const WideText kWideTexts[] = {
    {"Utf16LittleEndianByItsMark", "", std::string("\xFF\xFE<\0p\0>\0\x16\x04", 10), "<p>\xD0\x96"},
    {"Utf16BigEndianByItsMark", "windows-1251", std::string("\xFE\xFF\0<\0p", 6), "<p"},
    {"Utf32ByItsMark", "", std::string("\xFF\xFE\0\0<\0\0\0", 8), "<"},
    {"Utf16ByItsLabel", "UTF-16LE", std::string("<\0p\0", 4), "<p"},
    {"Utf32ByItsLabel", "utf-32be", std::string("\0\0\0<", 4), "<"},
    {"UnicodeLabelWithAMark", "unicode", std::string("\xFF\xFE<\0", 4), "<"},
    {"Utf16LabelWithoutAMarkIsLittleEndian", "utf-16", std::string("<\0p\0", 4), "<p"},
    {"UnicodeLabelWithoutAMarkIsLittleEndian", "Unicode", std::string("<\0", 2), "<"},
    {"Utf32LabelWithoutAMarkIsLittleEndian", "UTF-32", std::string("<\0\0\0", 4), "<"},
    {"Utf8", "utf-8", "<p>\xD0\x96", std::nullopt},
    {"Unlabelled", "", "<p>", std::nullopt},
    {"CutInsideACharacter", "utf-16le", std::string("<\0p", 3), std::nullopt},
};

void PrintTo(const WideText& text, std::ostream* out) { *out << text.name; }

class WideTextAsUtf8Test : public testing::TestWithParam<WideText> {};

// Compares optionals, so a text converted to itself fails where nothing is expected.
TEST_P(WideTextAsUtf8Test, IsReadInUtf8WithoutItsMark) {
  EXPECT_EQ(WideTextAsUtf8(GetParam().charset, GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, WideTextAsUtf8Test, testing::ValuesIn(kWideTexts),
                         [](const testing::TestParamInfo<WideText>& info) { return info.param.name; });

}  // namespace
