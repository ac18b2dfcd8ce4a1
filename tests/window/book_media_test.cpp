// The book's own sound plays: in a page, however the page asks for it, and on its own when the
// reader follows a link to it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Films.h"
#include "TempFolder.h"
#include "kitob_window_test.h"
#include "loopback_listener.h"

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
  test_support::WriteTwoColourFilm(book.folder() / "File" / "kino.avi", 1200,
                                   {kFirstHalf.r, kFirstHalf.g, kFirstHalf.b},
                                   {kSecondHalf.r, kSecondHalf.g, kSecondHalf.b});
  ASSERT_GT(std::filesystem::file_size(book.folder() / "File" / "kino.avi"), 250u << 20);
  ASSERT_TRUE(OpenBook(std::move(book)));
  EXPECT_TRUE(WaitUntil([&] { return IsNear(PixelAt(kFilmX, kFilmY), kFirstHalf, 24); }, kTimeout))
      << "the film's start: " << PixelAt(kFilmX, kFilmY);
  EXPECT_TRUE(WaitUntil([&] { return IsNear(PixelAt(kFilmX, kFilmY), kSecondHalf, 24); }, kTimeout))
      << "after the seek: " << PixelAt(kFilmX, kFilmY);
  EXPECT_TRUE(SaidNothingButTheMissingSoundCard());
}

class MediaPastAProxyTest : public KitobTest {};

// A proxy the environment names is never asked for the book's film: the player reaches the
// listener directly, so the film plays and the listener's secret stays on the machine.
TEST_F(MediaPastAProxyTest, FilmPlaysAndTheProxyHearsNothing) {
  constexpr Rgb kFirstHalf{0x20, 0xa0, 0xe0}, kSecondHalf{0xe0, 0x80, 0x20};
  constexpr int kFilmX = 100 + 160, kFilmY = 100 + 120;
  LoopbackListener proxy;
  BookFolder book = BookFolder::WithPages(
      KITOB_EXE, {{"Index.html", OneColourPage(kWaitingColour,
                                               "<video autoplay src='kino.avi' width=320 height=240"
                                               " style='position:absolute;left:100px;top:100px'></video>")}});
  test_support::WriteTwoColourFilm(book.folder() / "File" / "kino.avi", 50, {kFirstHalf.r, kFirstHalf.g, kFirstHalf.b},
                                   {kSecondHalf.r, kSecondHalf.g, kSecondHalf.b});
  Surroundings surroundings = SessionSurroundings();
  const std::string address = "http://127.0.0.1:" + std::to_string(proxy.port());
  for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
    surroundings.environment.push_back(std::string(name) + "=" + address);
  ASSERT_TRUE(LaunchIn(std::move(book), surroundings));
  // Its second half shows only once it has played through the first.
  EXPECT_TRUE(WaitUntil([&] { return IsNear(PixelAt(kFilmX, kFilmY), kSecondHalf, 24); }, kTimeout))
      << "the film shows " << PixelAt(kFilmX, kFilmY);
  EXPECT_EQ(proxy.Connections(), std::vector<std::string>{});
}

class MediaListenerWallTest : public KitobTest {};

// The page sees where its film is served from, and its scripts can do no more with that than
// play the film: not read it, nor reach a file outside the book by the same secret.
TEST_F(MediaListenerWallTest, APageCanOnlyPlayWhatTheListenerServes) {
  constexpr Rgb kWalled{0x30, 0x90, 0x50}, kBreached{0xc0, 0x20, 0x20};
  auto css = [](Rgb colour) {
    std::ostringstream out;
    out << colour;
    return out.str();
  };
  const std::string script = R"(<script>
    const film = document.getElementById('film');
    const refused = (promise) => promise.then((read) => read, () => null);
    film.addEventListener('loadeddata', async () => {
      const served = film.currentSrc;
      const tries = [
        refused(fetch(served).then(() => 'fetch')),
        new Promise((done) => {
          const request = new XMLHttpRequest();
          request.onload = () => done('xhr');
          request.onerror = () => done(null);
          request.open('GET', served);
          request.send();
        }),
        new Promise((done) => {
          const picture = new Image();
          picture.onload = () => done('img');
          picture.onerror = () => done(null);
          picture.src = served;
        }),
        new Promise((done) => {
          const outside = document.createElement('video');
          outside.onloadedmetadata = () => done('outside');
          outside.onerror = () => done(null);
          outside.src = served.replace(/File\/kino\.avi$/, 'Boshqa/kino.avi');
        }),
        new Promise((done) => {
          try {
            const canvas = document.createElement('canvas').getContext('2d');
            canvas.drawImage(film, 0, 0);
            canvas.getImageData(0, 0, 1, 1);
            done('canvas');
          } catch {
            done(null);
          }
        }),
      ];
      const breaches = (await Promise.all(tries)).filter(Boolean);
      document.title = breaches.join(' ');
      document.body.style.background = served.startsWith('http://127.0.0.1:') && !breaches.length ? ')" +
                             css(kWalled) + "' : '" + css(kBreached) + R"(';
    });
  </script>)";
  BookFolder book = BookFolder::Apart(
      {{"Index.html",
        OneColourPage(kWaitingColour, "<video id=film src='kino.avi' width=320 height=240></video>" + script)}});
  test_support::WriteTwoColourFilm(book.folder() / "File" / "kino.avi", 10, {0x20, 0xa0, 0xe0}, {0x20, 0xa0, 0xe0});
  test_support::WriteTwoColourFilm(book.folder() / "Boshqa" / "kino.avi", 10, {0x20, 0xa0, 0xe0}, {0x20, 0xa0, 0xe0});
  ASSERT_TRUE(OpenBook(std::move(book)));
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kWalled)) << "breached: " << PixelAt(kPageProbeX, kPageProbeY);
}

}  // namespace
}  // namespace window_test
