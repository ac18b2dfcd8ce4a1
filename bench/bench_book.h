// The book every program is measured on, and where on the screen its parts are.
//
// The viewer starts on Index.html and hides its toolbar there; Bob1.html shows it. Bob1 holds
// links under the viewer's toolbar buttons, to the same pages the buttons open, so that a click
// at a button's place is a button click in the viewer and a link click in a bare web view.
// Every other link is a large block, so that it is hit whether the page starts at the top of
// the screen, below the toolbar or below a window manager's title bar.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "book_folder.h"
#include "screen.h"

namespace bench {

using window_test::Rgb;

struct Point {
  int x = 0;
  int y = 0;
};

inline constexpr Rgb kHomeColour{0x2e, 0x7d, 0x5b};
inline constexpr Rgb kChapterColour{0x8a, 0x5a, 0x2b};
inline constexpr Rgb kLiteratureColour{0x5b, 0x3f, 0x9e};
inline constexpr Rgb kAuthorsColour{0x9e, 0x2f, 0x4a};
// What a link under a toolbar button turns to under the pointer, in a bare web view.
inline constexpr Rgb kLinkHoverColour{0xe0, 0xc0, 0x30};

// Where the pages show their own colour in every program: away from links and toolbar.
inline constexpr Point kPageProbe{900, 700};
// The middle of the large link block every page but Bob1 has, leading to Bob1; on Bob1 it
// leads to Index.html.
inline constexpr Point kBackLink{250, 250};
inline constexpr Point kLiteratureButton{436, 36};
inline constexpr Point kAuthorsButton{608, 36};
// Between two buttons, on the toolbar's own background.
inline constexpr Point kBetweenButtons{528, 36};
// Two more places on the toolbar's background, away from every button.
inline constexpr Point kToolbarBackgroundA{880, 30};
inline constexpr Point kToolbarBackgroundB{960, 50};

// The contents archive and the same page and images as loose files, linked from Bob1.
inline constexpr Point kArchiveLink{700, 250};
inline constexpr Point kLooseLink{700, 500};
inline constexpr int kArchiveImages = 200;
inline constexpr Rgb kArchivePageColour{0x20, 0x4a, 0x70};
inline constexpr Rgb kArchiveImageColour{0xf0, 0x80, 0x10};
// A small archive linked from Bob1, one colour with the back link, for the time a click takes
// to an archive page and from there back to a book page.
inline constexpr Point kSmallArchiveLink{250, 520};
inline constexpr Rgb kSmallArchiveColour{0x3a, 0x6e, 0x8c};
// The middle of every image of that page once it shows, the toolbar above it.
std::vector<Point> ArchiveImageCentres();

struct BenchBook {
  window_test::BookFolder folder;
  std::filesystem::path index_page;
  std::filesystem::path archive;  // of kArchiveImages pictures, about 20 MB
  std::uintmax_t archive_bytes = 0;
};

// A copy of the viewer with the book beside it.
BenchBook MakeBenchBook(const std::filesystem::path& viewer);

}  // namespace bench
