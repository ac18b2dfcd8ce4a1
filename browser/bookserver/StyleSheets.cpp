#include "StyleSheets.h"

#include <glib.h>

#include "UrlKey.h"

namespace {

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() && g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && g_ascii_isspace(text[at])) ++at;
  return at;
}

// Where the reference that starts after `at` ends: at its closing quote, or
// for an unquoted url( at its ")" or a blank.
size_t ReferenceEnd(std::string_view text, size_t at, char quote) {
  if (quote) return text.find(quote, at);
  size_t end = at;
  while (end < text.size() && text[end] != ')' && !g_ascii_isspace(text[end])) ++end;
  return end;
}

bool IsRelative(std::string_view reference) {
  return !reference.empty() && reference[0] != '/' && reference[0] != '#' && SchemeOf(reference).empty();
}

}  // namespace

std::string RebasedStyleSheet(std::string_view css, const std::string& address) {
  std::string out;
  size_t copied = 0;
  for (size_t at = 0; at < css.size(); ++at) {
    size_t start;
    if (StartsWithNoCase(css, at, "url("))
      start = SkipBlanks(css, at + 4);
    else if (StartsWithNoCase(css, at, "@import"))
      start = SkipBlanks(css, at + 7);
    else
      continue;
    char quote = start < css.size() && (css[start] == '"' || css[start] == '\'') ? css[start] : 0;
    if (quote) ++start;
    size_t end = ReferenceEnd(css, start, quote);
    if (end == std::string_view::npos) break;
    std::string_view reference = css.substr(start, end - start);
    std::string resolved = IsRelative(reference) ? ResolveUrl(address, reference) : std::string();
    if (resolved.empty()) continue;
    out.append(css, copied, start - copied);
    out += resolved;
    copied = end;
    at = end - 1;
  }
  out.append(css, copied);
  return out;
}
