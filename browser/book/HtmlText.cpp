#include "HtmlText.h"

#include <glib.h>
#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void Append(std::string& out, gunichar c) {
  char utf8[6];
  out.append(utf8, g_unichar_to_utf8(c, utf8));
}

// The character a numeric reference names ("#1179", "#x49b"), and how many bytes it takes.
gunichar Numeric(std::string_view text, size_t& used) {
  const bool hex = text.size() > 1 && (text[1] == 'x' || text[1] == 'X');
  size_t at = hex ? 2 : 1;
  guint64 value = 0;
  const size_t digits = at;
  for (; at < text.size() && (hex ? g_ascii_isxdigit(text[at]) : g_ascii_isdigit(text[at])); ++at)
    value = std::min<guint64>(value * (hex ? 16 : 10) + g_ascii_xdigit_value(text[at]), 0x110000);
  if (at == digits) return 0;
  used = at + (at < text.size() && text[at] == ';');
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  return gunichar(value);
}

gunichar Lookup(std::string_view name) {
  const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(std::string(name).c_str()));
  return entity ? entity->value : 0;
}

// The character a named reference names ("amp;"), and how many bytes it takes; 0 for none.
gunichar Named(std::string_view text, bool attribute, size_t& used) {
  size_t end = 0;
  while (end < text.size() && g_ascii_isalnum(text[end])) ++end;
  if (end < text.size() && text[end] == ';') {
    if (gunichar c = Lookup(text.substr(0, end))) {
      used = end + 1;
      return c;
    }
  }
  // The few that old pages wrote without their ";", which browsers still read.
  for (std::string_view name : {"amp", "lt", "gt", "quot", "nbsp"}) {
    if (!text.starts_with(name)) continue;
    const char next = name.size() < text.size() ? text[name.size()] : '\0';
    if (attribute && (g_ascii_isalnum(next) || next == '=')) return 0;
    used = name.size();
    return Lookup(name);
  }
  return 0;
}

}  // namespace

Utf8Reader::Utf8Reader(const std::string& encoding)
    : converter_(encoding.empty() || g_ascii_strcasecmp(encoding.c_str(), "utf-8") == 0
                     ? GIConv(-1)
                     : g_iconv_open("UTF-8", encoding.c_str())) {}

Utf8Reader::~Utf8Reader() {
  if (converter_ != GIConv(-1)) g_iconv_close(converter_);
}

std::string Utf8Reader::Read(std::string_view piece, bool last) {
  std::string bytes = std::move(held_);
  held_.clear();
  bytes.append(piece);
  if (converter_ == GIConv(-1)) {
    // A sequence the piece's end cuts short waits for the next.
    size_t whole = bytes.size();
    for (size_t back = 1; !last && back <= 3 && back <= bytes.size(); ++back) {
      const unsigned char c = bytes[bytes.size() - back];
      if ((c & 0xC0) == 0x80) continue;
      const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (length > back) whole = bytes.size() - back;
      break;
    }
    held_ = bytes.substr(whole);
    bytes.resize(whole);
    // Most pages are valid already, and are not copied by GLib, which would abort where memory
    // runs out rather than let the book's check say so.
    if (g_utf8_validate(bytes.data(), gssize(bytes.size()), nullptr)) return bytes;
    g_autofree char* valid = g_utf8_make_valid(bytes.data(), gssize(bytes.size()));
    return valid;
  }
  std::string out(bytes.size() + bytes.size() / 2 + 16, '\0');
  char* in = bytes.data();
  gsize left = bytes.size();
  size_t written = 0;
  while (left > 0) {
    char* to = out.data() + written;
    gsize room = out.size() - written;
    const gsize done = g_iconv(converter_, &in, &left, &to, &room);
    written = to - out.data();
    if (done != gsize(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (errno == EINVAL && !last) {
      held_.assign(in, left);
      break;
    }
    // A byte that is no character of the charset, or a character cut off at the end.
    if (out.size() - written < kReplacement.size()) out.resize(out.size() * 2);
    out.replace(written, kReplacement.size(), kReplacement);
    written += kReplacement.size();
    ++in;
    --left;
  }
  out.resize(written);
  return out;
}

std::string AsUtf8(std::string_view bytes, const std::string& encoding) {
  return Utf8Reader(encoding).Read(bytes, true);
}

std::string DecodedHtml(std::string_view written, bool attribute) {
  std::string out;
  out.reserve(written.size());
  for (size_t at = 0; at < written.size(); ++at) {
    const char c = written[at];
    if (c == '\0') continue;
    if (c != '&') {
      out += c;
      continue;
    }
    const std::string_view rest = written.substr(at + 1);
    size_t used = 0;
    const gunichar named = rest.starts_with('#') ? Numeric(rest, used) : Named(rest, attribute, used);
    if (!used) {
      out += c;
      continue;
    }
    Append(out, named);
    at += used;
  }
  return out;
}
