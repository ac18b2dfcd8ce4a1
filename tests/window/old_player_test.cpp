// Films as books of the old engine's time played them: through the media player's object, an
// <embed> or <img dynsrc>, here from an AVI of uncompressed frames, which the view's decoders
// play. What no decoder plays, and a Flash animation, get our box in the element's place, whose
// button offers the file as the book's documents are offered.
#include <cstdint>
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kPageColour{0x30, 0x30, 0x30};
constexpr Rgb kFilmColour{0x20, 0xa0, 0xe0};
// Our box's ground and its button.
constexpr Rgb kBoxColour{0xe8, 0xe8, 0xe8};
constexpr Rgb kButtonColour{0x2b, 0x6c, 0xb0};
constexpr int kFilmTolerance = 24;  // what a conversion to the screen's colours may shift

std::string U32(std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string U16(std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }
std::string Chunk(const std::string& id, const std::string& data) {
  return id + U32(data.size()) + data + (data.size() % 2 ? std::string(1, '\0') : std::string());
}
std::string List(const std::string& type, const std::string& data) { return Chunk("LIST", type + data); }

// Two seconds of one colour as an AVI whose frames are uncompressed 24-bit pictures.
std::string UncompressedAvi(Rgb colour) {
  constexpr std::uint32_t kWidth = 64, kHeight = 48, kRate = 5, kFrames = 10;
  std::string frame;
  for (std::uint32_t i = 0; i < kWidth * kHeight; ++i)
    frame += {static_cast<char>(colour.b), static_cast<char>(colour.g), static_cast<char>(colour.r)};
  const std::string avih = U32(1000000 / kRate) + U32(frame.size() * kRate) + U32(0) + U32(0x10) + U32(kFrames) +
                           U32(0) + U32(1) + U32(frame.size()) + U32(kWidth) + U32(kHeight) + std::string(16, '\0');
  const std::string strh = std::string("vids") + "DIB " + U32(0) + U16(0) + U16(0) + U32(0) + U32(1) + U32(kRate) +
                           U32(0) + U32(kFrames) + U32(frame.size()) + U32(0xffffffff) + U32(0) + U16(0) + U16(0) +
                           U16(kWidth) + U16(kHeight);
  const std::string strf = U32(40) + U32(kWidth) + U32(kHeight) + U16(1) + U16(24) + U32(0) + U32(frame.size()) +
                           U32(0) + U32(0) + U32(0) + U32(0);
  std::string movi, index;
  for (std::uint32_t i = 0; i < kFrames; ++i) {
    index += std::string("00db") + U32(0x10) + U32(4 + movi.size()) + U32(frame.size());
    movi += Chunk("00db", frame);
  }
  const std::string body = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf))) +
                           List("movi", movi) + Chunk("idx1", index);
  return "RIFF" + U32(4 + body.size()) + "AVI " + body;
}

// Where the element stands on the screen: the page starts at the screen's top.
constexpr Rect kElementArea{100, 100, 320, 240};

std::string Styled(const std::string& element) {
  std::ostringstream page;
  page << "<div style=\"position:absolute;left:" << kElementArea.x << "px;top:" << kElementArea.y << "px\">"
       << element << "</div>";
  return page.str();
}

struct PlayerCase {
  const char* name;
  const char* element;  // its box is kElementArea's size
  Rgb shows;            // at the box's centre: the film's frame, or our box
};

void PrintTo(const PlayerCase& c, std::ostream* out) { *out << c.name; }

const PlayerCase kPlayers[] = {
    {"MediaPlayerObjectNamingItsFile",
     "<object classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" width=\"320\" height=\"240\"><param "
     "name=\"FileName\" value=\"film.avi\"><param name=\"AutoStart\" value=\"true\"><param name=\"ShowControls\" "
     "value=\"false\"></object>",
     kFilmColour},
    {"LaterMediaPlayerObjectWithItsUrl",
     "<object classid=\"clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6\" width=320 height=240><param name=\"URL\" "
     "value=\"film.avi\"><param name=\"uiMode\" value=\"none\"><embed src=\"film.avi\" width=320 "
     "height=240></object>",
     kFilmColour},
    {"EmbedThatStartsItself", "<embed src=\"film.avi\" autostart=\"true\" width=\"320\" height=\"240\">", kFilmColour},
    {"PictureWithAFilm", "<img dynsrc=\"film.avi\" start=\"fileopen\" loop=\"infinite\" width=320 height=240>",
     kFilmColour},
    {"FilmNoDecoderPlays",
     "<object classid=\"clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6\" width=320 height=240><param name=\"URL\" "
     "value=\"kino.wmv\"></object>",
     kBoxColour},
    {"FlashObject",
     "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"320\" height=\"240\"><param "
     "name=\"movie\" value=\"animatsiya.swf\"><embed src=\"animatsiya.swf\" type=\"application/x-shockwave-flash\" "
     "width=\"320\" height=\"240\"></object>",
     kBoxColour},
    {"FlashEmbed", "<embed src=\"animatsiya.swf\" width=320 height=240>", kBoxColour},
};

class OldPlayerTest : public KitobTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(OldPlayerTest, PlaysTheFilmOrOffersIt) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kPageColour, Styled(GetParam().element))},
                               {"film.avi", UncompressedAvi(kFilmColour)},
                               // Bytes no decoder takes for a film.
                               {"kino.wmv", std::string(4096, '\x5a')},
                               {"animatsiya.swf", "FWS\x06" + std::string(64, '\0')}}));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kPageColour));
  const int x = kElementArea.x + kElementArea.width / 2, y = kElementArea.y + kElementArea.height / 2;
  ASSERT_TRUE(WaitUntil([&] { return IsNear(PixelAt(x, y), GetParam().shows, kFilmTolerance); }, kTimeout))
      << "at the element's centre: " << PixelAt(x, y);
  if (GetParam().shows == kBoxColour) {
    // Its button leads to the file, which the view offers to the desktop's program. (The
    // player's own controls, shown until the player gives up, have a button of the box's grey.)
    int button_x = -1, button_y = -1;
    auto find_button = [&] {
      const Image screen = Grab(kElementArea);
      for (int by = kElementArea.y; by < kElementArea.y + kElementArea.height; ++by)
        for (int bx = kElementArea.x; bx < kElementArea.x + kElementArea.width; ++bx)
          if (screen.At(bx, by) == kButtonColour) return button_x = bx + 4, button_y = by + 4, true;
      return false;
    };
    ASSERT_TRUE(WaitUntil(find_button, kTimeout)) << "no button in our box";
    ClickAt(button_x, button_y);
    EXPECT_TRUE(WaitForOwnPage());
  }
  EXPECT_TRUE(SaidNothingButTheMissingSoundCard());
}

INSTANTIATE_TEST_SUITE_P(Forms, OldPlayerTest, ::testing::ValuesIn(kPlayers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
