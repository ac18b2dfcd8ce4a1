/*
 * Judges a page's charset from its declarations and its bytes, and compares two charsets by the
 * text they yield. CharsetOf takes the declarations and the decoding from outside and adds two
 * verdicts of its own; ReadAlike maps both names to what the view reads and decodes the bytes only
 * when the names still differ.
 */
#include "Charsets.h"

#include <glib.h>

#include <algorithm>
#include <optional>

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

bool IsUtf8(const std::string& name) { return Normalized(name) == "utf8"; }

// The encoding the web view reads a page labelled `name` in, as iconv names it, where the two
// differ.
std::string AsTheViewReads(const std::string& name) {
  static const char* const kWindows1252[] = {"usascii", "ascii", "iso88591", "latin1", "l1", "cp1252", "ibm819"};
  const std::string normal = Normalized(name);
  // Only the bare name is mapped: "utf-16be" normalizes to "utf16be" and keeps its own byte order.
  if (normal == "utf16") return "UTF-16LE";
  for (const char* label : kWindows1252)
    if (normal == label) return "WINDOWS-1252";
  return name;
}

std::optional<std::string> Decoded(std::string_view bytes, const std::string& charset) {
  gsize written = 0;
  g_autofree char* text =
      g_convert(bytes.data(), gssize(bytes.size()), "UTF-8", charset.c_str(), nullptr, &written, nullptr);
  if (!text) return std::nullopt;
  // The length is passed because decoded text may hold NULs, which would cut it short.
  return std::string(text, written);
}

bool HasUtf8Letters(std::string_view bytes) {
  return !PlainAscii(bytes) && g_utf8_validate_len(bytes.data(), bytes.size(), nullptr);
}

bool IsUtf16(const std::string& name) { return Normalized(name).rfind("utf16", 0) == 0; }

}  // namespace

bool ReadAlike(std::string_view bytes, const std::string& a, const std::string& b) {
  const std::string readA = AsTheViewReads(a), readB = AsTheViewReads(b);
  if (Normalized(readA) == Normalized(readB)) return true;
  std::optional<std::string> asA = Decoded(bytes, readA), asB = Decoded(bytes, readB);
  // Bytes that either charset cannot decode count as read differently.
  return asA && asB && *asA == *asB;
}

namespace {

bool Garbled(std::string_view bytes, const std::string& declared) {
  if (PlainAscii(bytes) || IsUtf16(declared)) return false;
  if (IsUtf8(declared)) return !g_utf8_validate_len(bytes.data(), bytes.size(), nullptr);
  // Letters of a code page seldom form valid UTF-8: a lone E9 fails the check, while C3 A9 passes
  // and would show as two wrong letters in windows-1252.
  return HasUtf8Letters(bytes);
}

}  // namespace

PageCharset CharsetOf(std::string_view bytes, const std::string& label) {
  PageCharset charset;
  charset.declared = DeclaredCharsets(bytes, "text/html", label);
  charset.decodedAs = CharsetReadIn(bytes, "text/html", label);
  charset.needsOne = charset.declared.empty() && !PlainAscii(bytes);
  charset.garbled = !charset.declared.empty() && Garbled(bytes, charset.decodedAs);
  return charset;
}
