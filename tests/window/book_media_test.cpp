// The book's own sound plays: in a page, however the page asks for it, and on its own when the
// reader follows a link to it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "TempFolder.h"
#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kWaitingColour{0x30, 0x30, 0x90};
constexpr Rgb kPlayedColour{0x20, 0xb0, 0x40};
// What the engine's page for a sound or film is drawn on.
constexpr Rgb kMediaPageColour{0x26, 0x26, 0x26};

// Half a second of a 440 Hz tone: 8 kHz, 16-bit, mono PCM.
std::string ToneWav() {
  constexpr std::uint32_t kRate = 8000, kSamples = kRate / 2;
  std::string data;
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / kRate));
    data.append(reinterpret_cast<const char*>(&sample), 2);
  }
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  return "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(kRate) + u32(kRate * 2) +
         u16(2) + u16(16) + "data" + u32(data.size()) + data;
}

// The same tone as an MP3, made by the encoder the test tools include.
std::string ToneMp3() {
  TempFolder folder("mp3");
  const std::string wav = folder.Write("tone.wav", ToneWav());
  const std::string mp3 = folder.Path() + "/tone.mp3";
  if (std::system(("lame --quiet -b 32 '" + wav + "' '" + mp3 + "'").c_str()) != 0) return {};
  std::ifstream in(mp3, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct SoundCase {
  const char* name;
  std::string element;  // the page's markup that plays its sound; `heard()` and `broke()` colour the page
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

const std::string kWatchEnded =
    "<script>setInterval(() => { const m = document.querySelector('audio, video'); if (m && m.ended) heard(); },"
    " 100);</script>";

const SoundCase kSounds[] = {
    {"ScriptAudioOfAWav",
     "<script>const a = new Audio('Sado.wav'); a.onended = heard; a.onerror = broke;"
     " a.play();</script>"},
    {"AudioElementOfAnMp3", "<audio autoplay src='Sado.mp3' onended='heard()' onerror='broke()'></audio>"},
    {"SourceChildrenNamedInAnotherCase",
     "<audio autoplay onended='heard()'><source src='YOQ.ogg' type='audio/ogg'>"
     "<source src='sado.MP3' type='audio/mpeg' onerror='broke()'></audio>"},
    // The old engine's own background sound, and a sound embedded for the old media player: the
    // page sees them end by way of the media element that stands in for them.
    {"BackgroundSoundOfTheOldEngine", "<bgsound src='Sado.wav'>" + kWatchEnded},
    {"EmbeddedSoundForTheOldPlayer", "<embed src='Sado.mp3' autostart=true hidden=true>" + kWatchEnded},
    {"VideoElementPlayingAWav",
     "<video id=v onended='heard()' onerror='broke()'></video>"
     "<script>const v = document.getElementById('v'); v.src = 'Sado.wav'; v.play();</script>"},
};

std::string PagePlaying(const SoundCase& c) {
  std::ostringstream page;
  page << "<script>function heard() { document.body.style.background = '" << kPlayedColour << "'; }\n"
       << "function broke() { document.body.style.background = 'rgb(200,0,0)'; }</script>" << c.element;
  return OneColourPage(kWaitingColour, page.str());
}

class BookSoundTest : public KitobTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(BookSoundTest, PlaysToItsEnd) {
  const std::string mp3 = ToneMp3();
  ASSERT_FALSE(mp3.empty()) << "lame could not make the MP3";
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PagePlaying(GetParam())}, {"Sado.wav", ToneWav()}, {"Sado.mp3", mp3}}));
  EXPECT_TRUE(WaitForPage(kPlayedColour, Toolbar::kHidden));
  // Nor does the player leave anything behind, such as its plugin registry.
  EXPECT_EQ(EntriesUnder(program().home()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sounds, BookSoundTest, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

class MediaLinkTest : public KitobTest {};

TEST_F(MediaLinkTest, LinkToTheBooksMp3ShowsTheEnginesMediaPage) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Sado.mp3")}, {"Sado.mp3", ToneMp3()}}));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kMediaPageColour));
  // Not PageStays: the player's controls lie across the middle of the page.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(PixelAt(kPageProbeX, kPageProbeY), kMediaPageColour) << "the media page gave way to another";
  EXPECT_TRUE(ToolbarIsDrawn(GrabScreen(display())));
}

// A film far larger than what the program holds of it, of two colours: the first's frames up
// to its middle, the second's after. 320×240 uncompressed frames, 25 a second.
void WriteTwoColourFilm(const std::filesystem::path& path, std::uint32_t frames, Rgb first, Rgb second) {
  constexpr std::uint32_t kWidth = 320, kHeight = 240, kRate = 25, kFrameSize = kWidth * kHeight * 3;
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  auto chunk = [&](const std::string& id, const std::string& data) { return id + u32(data.size()) + data; };
  const std::string avih = u32(1000000 / kRate) + u32(kFrameSize * kRate) + u32(0) + u32(0x10) + u32(frames) + u32(0) +
                           u32(1) + u32(kFrameSize) + u32(kWidth) + u32(kHeight) + std::string(16, '\0');
  const std::string strh = std::string("vids") + "DIB " + u32(0) + u16(0) + u16(0) + u32(0) + u32(1) + u32(kRate) +
                           u32(0) + u32(frames) + u32(kFrameSize) + u32(0xffffffff) + u32(0) + u16(0) + u16(0) +
                           u16(kWidth) + u16(kHeight);
  const std::string strf = u32(40) + u32(kWidth) + u32(kHeight) + u16(1) + u16(24) + u32(0) + u32(kFrameSize) + u32(0) +
                           u32(0) + u32(0) + u32(0);
  const std::string hdrl =
      "hdrl" + chunk("avih", avih) + chunk("LIST", "strl" + chunk("strh", strh) + chunk("strf", strf));
  const std::uint32_t movi = 4 + frames * (8 + kFrameSize);
  std::string index;
  for (std::uint32_t i = 0; i < frames; ++i)
    index += std::string("00db") + u32(0x10) + u32(4 + i * (8 + kFrameSize)) + u32(kFrameSize);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF" << u32(4 + 8 + hdrl.size() + 8 + movi + 8 + index.size()) << "AVI " << chunk("LIST", hdrl) << "LIST"
      << u32(movi) << "movi";
  for (const Rgb colour : {first, second}) {
    std::string frame = "00db" + u32(kFrameSize);
    for (std::uint32_t i = 0; i < kWidth * kHeight; ++i)
      frame += {static_cast<char>(colour.b), static_cast<char>(colour.g), static_cast<char>(colour.r)};
    for (std::uint32_t i = 0; i < frames / 2; ++i) out << frame;
  }
  out << chunk("idx1", index);
}

class LargeFilmTest : public KitobTest {};

// 250 MB of film, read a piece at a time: it plays, and a seek to near its end shows the
// second colour at once, which the player can only have by asking the listener for that range.
TEST_F(LargeFilmTest, PlaysAndSeeksFarIntoIt) {
  constexpr Rgb kFirstHalf{0x20, 0xa0, 0xe0}, kSecondHalf{0xe0, 0x80, 0x20};
  constexpr int kFilmX = 100 + 160, kFilmY = 100 + 120;
  BookFolder book = BookFolder::Apart(
      {{"Index.html",
        OneColourPage(kWaitingColour,
                      "<video id=v src='kino.avi' width=320 height=240 style='position:absolute;left:100px;top:100px'>"
                      "</video><script>v.play(); v.addEventListener('playing', () => "
                      "setTimeout(() => { v.currentTime = v.duration - 4; }, 1000), {once: true});</script>")}});
  WriteTwoColourFilm(book.folder() / "File" / "kino.avi", 1200, kFirstHalf, kSecondHalf);
  ASSERT_GT(std::filesystem::file_size(book.folder() / "File" / "kino.avi"), 250u << 20);
  ASSERT_TRUE(OpenBook(std::move(book)));
  EXPECT_TRUE(WaitUntil([&] { return IsNear(PixelAt(kFilmX, kFilmY), kFirstHalf, 24); }, kTimeout))
      << "the film's start: " << PixelAt(kFilmX, kFilmY);
  EXPECT_TRUE(WaitUntil([&] { return IsNear(PixelAt(kFilmX, kFilmY), kSecondHalf, 24); }, kTimeout))
      << "after the seek: " << PixelAt(kFilmX, kFilmY);
  EXPECT_TRUE(SaidNothingButTheMissingSoundCard());
}

}  // namespace
}  // namespace window_test
