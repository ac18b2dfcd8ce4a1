// Fonts as the books' own system had them: a word processor's Greek and mathematics in the
// Symbol font, Wingdings bullets, the "… Cyr" names of the common faces, and a book's own font
// in its File folder. Each sample is drawn as its reference is and unlike what the page shows
// without the viewer's help; the screen is compared glyph for glyph.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kGround{0xff, 0xff, 0xff};
constexpr Rect kSampleArea{40, 60, 900, 150};
constexpr Rect kReferenceArea{40, 260, 900, 150};
constexpr Rect kUnlikeArea{40, 460, 900, 150};

std::string Box(Rect area, const std::string& text) {
  std::ostringstream box;
  box << "<div style=\"position:absolute;left:" << area.x << "px;top:" << area.y << "px;width:" << area.width
      << "px;height:" << area.height << "px;overflow:hidden;font-size:64px;line-height:150px;color:#000\">" << text
      << "</div>";
  return box.str();
}

struct FontCase {
  const char* name;
  const char* sample;  // drawn as `reference` is
  const char* reference;
  const char* unlike;  // what the sample's text draws as where no font or mapping serves it
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

const FontCase kFonts[] = {
    {"SymbolPrivateUse", "<span style=\"font-family:Symbol\">&#xF061;&#xF070;&#xF0E5;&#xF0B3;&#xF0D6;</span>",
     "<span style=\"font-family:Symbol\">&#x3B1;&#x3C0;&#x2211;&#x2265;&#x221A;</span>", ""},
    {"SymbolAscii", "<font face=\"Symbol\">apS</font>", "<span style=\"font-family:'Standard Symbols PS'\">apS</span>",
     "<span style=\"font-family:'Liberation Serif'\">apS</span>"},
    {"WingdingsBullets", "<span style=\"font-family:Wingdings\">&#xA7;v&#xD8;&#xFC;n</span>",
     "<span style=\"font-family:Wingdings\">&#x25AA;&#x2756;&#x27A2;&#x2713;&#x25A0;</span>",
     "<span style=\"font-family:'DejaVu Sans'\">&#xA7;v&#xD8;&#xFC;n</span>"},
    {"WingdingsPrivateUse", "<span style='font-family:Wingdings'>&#xF0A7;&#xF076;&#xF0D8;</span>",
     "<span style='font-family:Wingdings'>&#x25AA;&#x2756;&#x27A2;</span>", ""},
    {"TimesNewRomanCyr",
     "<span style=\"font-family:'Times New Roman Cyr'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>",
     "<span style=\"font-family:'Liberation Serif'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>",
     "<span style=\"font-family:'DejaVu Sans'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>"},
    {"ArialCyr", "<span style=\"font-family:'Arial Cyr'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>",
     "<span style=\"font-family:'Liberation Sans'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>",
     "<span style=\"font-family:'DejaVu Sans'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>"},
    {"CourierNewCyr", "<span style=\"font-family:'Courier New Cyr'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>",
     "<span style=\"font-family:'Liberation Mono'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>",
     "<span style=\"font-family:'DejaVu Sans'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>"},
    {"TheBooksOwnFont", "<span style=\"font-family:'Kitob Milliy'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>",
     "<span style=\"font-family:'DejaVu Serif'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>",
     "<span style=\"font-family:'Kitob Boshqa'\">\xD2\x9A\xD0\xB0\xD0\xBB\xD0\xB0\xD0\xBC</span>"},
};

// A font of the book's own: the system's DejaVu Serif under a family name no system has.
std::string BooksOwnFont() {
  TempFolder folder("font");
  const std::string made = folder.Path() + "/milliy.ttf";
  const std::string script =
      "from fontTools.ttLib import TTFont\n"
      "f = TTFont('/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf')\n"
      "for r in f['name'].names:\n"
      "    if r.nameID in (1, 4, 6, 16):\n"
      "        r.string = 'KitobMilliy' if r.nameID == 6 else 'Kitob Milliy'\n"
      "f.save('" +
      made + "')\n";
  const std::string file = folder.Write("make.py", script);
  if (std::system(("/usr/bin/python3 '" + file + "'").c_str()) != 0) return {};
  std::ifstream in(made, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class OldFontTest : public KitobTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(OldFontTest, DrawsTheSignsTheBookMeant) {
  const std::string font = BooksOwnFont();
  ASSERT_FALSE(font.empty()) << "the book's font could not be made";
  const FontCase& c = GetParam();
  ASSERT_TRUE(LaunchWithPages(
      {{"Index.html", OneColourPage(kGround, Box(kSampleArea, c.sample) + Box(kReferenceArea, c.reference) +
                                                 Box(kUnlikeArea, c.unlike))},
       {"shrift/milliy.ttf", font}}));
  const auto drawn = [this](Rect area) { return Grab(area).pixels(); };
  ASSERT_TRUE(WaitUntil([&] { return HasMoreThanOneColour(Grab(kReferenceArea)); }, kTimeout));
  EXPECT_TRUE(WaitUntil([&] { return drawn(kSampleArea) == drawn(kReferenceArea); }, kTimeout))
      << "the sample is not drawn as its reference";
  EXPECT_NE(drawn(kSampleArea), drawn(kUnlikeArea)) << "the sample is drawn as without help";
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Fonts, OldFontTest, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
