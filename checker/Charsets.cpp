/*
 * Decides which charset a page is decoded in. CharsetOf gathers the declarations by rank, byte
 * order mark, then label, then meta tags, and the first one wins. Only when there are none is the
 * charset detected from the bytes. SameCharset lets a caller tell a real conflict from a mere
 * difference in spelling.
 */
#include "Charsets.h"

#include <glib.h>

#include <algorithm>

#include "Charset.h"

namespace {

std::string ByteOrderMark(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return "UTF-8";
  if (bytes.substr(0, 2) == "\xFF\xFE") return "UTF-16LE";
  if (bytes.substr(0, 2) == "\xFE\xFF") return "UTF-16BE";
  return {};
}

// The charsets of <meta charset> and <meta http-equiv=Content-Type content="...; charset=">,
// as the web view's own pre-scan finds them: anywhere in a <meta> tag.
std::vector<std::string> MetaCharsets(std::string_view bytes) {
  static GRegex* const kMeta =
      g_regex_new("<meta\\b[^>]*?charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)",
                  GRegexCompileFlags(G_REGEX_CASELESS | G_REGEX_RAW | G_REGEX_DOTALL), GRegexMatchFlags(0), nullptr);
  std::vector<std::string> found;
  // At most the first 1048576 bytes are copied, and matching a C string also ends at the first
  // NUL. match refers to this copy, so the copy must outlive it.
  std::string text(bytes.substr(0, std::min<size_t>(bytes.size(), 1 << 20)));
  g_autoptr(GMatchInfo) match = nullptr;
  g_regex_match(kMeta, text.c_str(), GRegexMatchFlags(0), &match);
  for (; g_match_info_matches(match); g_match_info_next(match, nullptr)) {
    g_autofree char* name = g_match_info_fetch(match, 1);
    found.push_back(name);
  }
  return found;
}

bool PlainAscii(std::string_view bytes) {
  // char may be signed; without the cast a byte such as 0xE0 would be negative and pass as ASCII.
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
}

// windows-1251 and Windows_1251 both become windows1251.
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
  std::string mark = ByteOrderMark(bytes);
  if (!mark.empty()) charset.declared.push_back(mark);
  if (!label.empty()) charset.declared.push_back(label);
  std::vector<std::string> metas = MetaCharsets(bytes);
  charset.declared.insert(charset.declared.end(), metas.begin(), metas.end());
  if (!charset.declared.empty()) {
    charset.decodedAs = charset.declared.front();
    return charset;
  }
  charset.decodedAs = DetectCharset(bytes);
  charset.needsOne = !DeclaresCharset(bytes, "text/html") && !PlainAscii(bytes);
  return charset;
}
