#pragma once
// How much of a book's text the viewer reads before it hands it to the web view. A page, style
// sheet or script up to kReadWhole bytes is read whole, so that a page's conditional comments
// are applied and its references pointed; a longer one is streamed as written, its character
// set found from its first kLookedAt bytes. The book's walk reads a page as the viewer does.

#include <cstddef>

namespace book {

inline constexpr size_t kReadWhole = 4 << 20;
inline constexpr size_t kLookedAt = 64 << 10;

}  // namespace book
