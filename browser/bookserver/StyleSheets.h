#pragma once
// A style sheet the web view asked for by an address other than its own (a
// "\" between its folders), whose relative references must still be found
// from its own folder.

#include <string>
#include <string_view>

// `css` with every relative URL of its url(…) and @import forms (PageReferences.h) written as an absolute
// address resolved against `address`, the style sheet's own.
std::string RebasedStyleSheet(std::string_view css, const std::string& address);
