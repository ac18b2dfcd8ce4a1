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
  // Declared as what the bytes are not: UTF-8 over a code page's letters, or a code page over
  // UTF-8's; the reader sees the page garbled.
  bool garbled = false;
};

// `label` is the charset an archive's part is labelled with, "" for a book file.
PageCharset CharsetOf(std::string_view bytes, const std::string& label);
// Whether two charsets read `bytes` alike, as the web view reads the names: "us-ascii" and
// "utf-8" over plain ASCII, "utf-16" and "UTF-16LE" (the view takes "utf-16" as little-endian,
// and "us-ascii" or "iso-8859-1" as windows-1252).
bool ReadAlike(std::string_view bytes, const std::string& a, const std::string& b);
