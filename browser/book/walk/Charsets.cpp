#include "Charsets.h"

#include <glib.h>

#include <algorithm>

#include "Charset.h"

namespace {

bool PlainAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
}

std::string Normalized(const std::string& name) {
  std::string out;
  for (char c : name)
    if (g_ascii_isalnum(c)) out += g_ascii_tolower(c);
  return out;
}

}  // namespace

bool SameCharset(const std::string& a, const std::string& b) { return Normalized(a) == Normalized(b); }

PageCharset CharsetOf(std::string_view bytes, const std::string& label) {
  PageCharset charset;
  charset.declared = DeclaredCharsets(bytes, "text/html", label);
  charset.decodedAs = CharsetReadIn(bytes, "text/html", label);
  charset.needsOne = charset.declared.empty() && !PlainAscii(bytes);
  return charset;
}
