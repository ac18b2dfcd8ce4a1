#pragma once
// The text a reader sees of a page, for the whole book's search: its words as they read on
// screen, without markup, scripts or styles, one block's text apart from the next, and its
// title. The page is read by libxml2's HTML parser, which forgives what browsers forgive.

#include <string>
#include <string_view>

struct ShownText {
  std::string title;  // the page's <title> as it reads; "" when it has none
  std::string text;
};

// `html` already decoded to UTF-8.
ShownText TextOfPage(std::string_view html);
