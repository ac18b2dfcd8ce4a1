// The colours the window tests read back from the screen, and in one table those they look for:
// the viewer's own, as its form and its pages of ours paint them, and those the tests' books
// paint their pages in, one colour a page, so that a pixel tells which page is shown.
#pragma once

#include <cstdint>
#include <ostream>

namespace window_test {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c);
};

// Each channel within tolerance: anti-aliased text only reaches its colour in the strokes' cores.
bool IsNear(Rgb a, Rgb b, int tolerance);

// The toolbar's strip (the form's clHotLight) and its captions: fuchsia, aqua under the pointer.
inline constexpr Rgb kToolbarColour{0, 102, 204};
inline constexpr Rgb kCaptionColour{255, 0, 255};
inline constexpr Rgb kHoverCaptionColour{0, 255, 255};
// How far a caption's pixel may be from its colour in each channel.
inline constexpr int kCaptionTolerance = 60;

// The viewer's own pages, which stand in for a page it does not show and say why: white below
// the toolbar, their heading in dark red.
inline constexpr Rgb kOwnPageColour{255, 255, 255};
inline constexpr Rgb kOwnPageHeadingColour{0xa0, 0, 0};

// The find bar's highlights, as the viewer's page style sheet paints them
// (browser/webkit/PageScripts.cpp): every match, and the one the reader is at.
inline constexpr Rgb kFindMatchColour{0xff, 0xe1, 0x00};
inline constexpr Rgb kFindCurrentColour{0xff, 0x7a, 0x00};
// The find bar's own background (browser/webkit/FindBar.cpp).
inline constexpr Rgb kFindBarColour{0xf2, 0xf2, 0xf2};

// The background of the sample book's home page, written at the top of book/File/Index.html.
inline constexpr Rgb kSampleHomeColour{0xff, 0xf4, 0xd6};

// A test book's pages: the four that the toolbar opens, and a chapter.
inline constexpr Rgb kHomeColour{0xc0, 0x40, 0x40};
inline constexpr Rgb kContentsColour{0x80, 0x50, 0x20};
inline constexpr Rgb kLiteratureColour{0xd0, 0xb0, 0x20};
inline constexpr Rgb kAuthorsColour{0x60, 0x60, 0xa0};
inline constexpr Rgb kChapterColour{0x40, 0xa0, 0x40};
inline constexpr Rgb kSecondChapterColour{0x40, 0x70, 0xb0};
// The colour the web view gives a link not yet visited, as our pages show their links.
inline constexpr Rgb kLinkColour{0x00, 0x00, 0xee};

// A page that tries something and shows how it went: grey while it tries, then green or red.
inline constexpr Rgb kTryingColour{0x80, 0x80, 0x80};
inline constexpr Rgb kAsExpected{0x20, 0xb0, 0x20};
inline constexpr Rgb kNotAsExpected{0xd0, 0x20, 0x20};

}  // namespace window_test
