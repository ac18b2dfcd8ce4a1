#pragma once
// The schemes whose addresses stay in the page that names them: the web view fetches nothing
// of the book for them, and they lead out of it to nowhere. The page policy lets a page go
// to them, and the book's check follows nothing there. Names as SchemeOf() gives them, in
// lower case.

#include <algorithm>
#include <string_view>

namespace book {

struct PageScheme {
  std::string_view name;
  bool shownAsPage;  // the view may show a page at such an address
};

inline constexpr PageScheme kSchemesOfThePage[] = {
    {"about", true},
    {"blob", true},
    {"data", true},
    // Runs in the page that holds it; it is never a page of its own.
    {"javascript", false},
};

constexpr const PageScheme* FindPageScheme(std::string_view scheme) {
  auto found = std::find_if(std::begin(kSchemesOfThePage), std::end(kSchemesOfThePage),
                            [&](const PageScheme& known) { return known.name == scheme; });
  return found == std::end(kSchemesOfThePage) ? nullptr : found;
}

constexpr bool StaysInThePage(std::string_view scheme) { return FindPageScheme(scheme) != nullptr; }

constexpr bool ShownAsPage(std::string_view scheme) {
  const PageScheme* known = FindPageScheme(scheme);
  return known && known->shownAsPage;
}

}  // namespace book
