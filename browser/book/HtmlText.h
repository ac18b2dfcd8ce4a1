#pragma once
// A page's words as the web view reads them: its bytes decoded from their charset, and its
// character references ("&amp;", "&#1179;") as the characters they stand for.

#include <string>
#include <string_view>

#include <glib.h>

// Bytes in `encoding` (a name iconv knows; "" or one it does not know: UTF-8) as UTF-8, each
// byte that is no character of it read as U+FFFD, as the view shows it; piece by piece, a
// character cut between two pieces read whole.
class Utf8Reader {
 public:
  explicit Utf8Reader(const std::string& encoding);
  ~Utf8Reader();
  Utf8Reader(const Utf8Reader&) = delete;
  Utf8Reader& operator=(const Utf8Reader&) = delete;
  // `bytes`, the text's next piece, as UTF-8; with `last`, the text ends with them.
  std::string Read(std::string_view bytes, bool last);

 private:
  GIConv converter_;
  std::string held_;  // the start of a character the next piece ends
};

// The whole of `bytes` so.
std::string AsUtf8(std::string_view bytes, const std::string& encoding);

// Text or an attribute's value as written, with its character references decoded and its NUL
// bytes left out. In an attribute, a name written without its ";" and followed by a letter, a
// digit or "=" ("?a=1&copy=2") stays as written, as browsers leave it.
std::string DecodedHtml(std::string_view written, bool attribute);
