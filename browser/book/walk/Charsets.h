#pragma once
// How the web view will decode a page, by the book room's rule of where a declared charset
// counts (Charset.h), and whether the page should have declared one.

#include <string>
#include <string_view>
#include <vector>

struct PageCharset {
  std::vector<std::string> declared;  // every declaration, the byte order mark's and the label's first
  std::string decodedAs;              // what the viewer decodes it as
  bool needsOne = false;              // undeclared, and the guess matters: it is not plain ASCII
};

// `label` is the charset an archive's part is labelled with, "" for a book file.
PageCharset CharsetOf(std::string_view bytes, const std::string& label);
// Whether two charset names name the same ("UTF-8", "utf8").
bool SameCharset(const std::string& a, const std::string& b);
