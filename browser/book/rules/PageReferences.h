#pragma once
// Where a page and a style sheet hold references: the attributes of the elements the web
// view fetches or follows, and the forms of CSS that name a URL. The server points an
// archive's references by them, and the book's check follows a page's by the same.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace book {

enum class ReferenceUse {
  Link,        // followed by the reader: <a href>, <area href>, a refresh
  Frame,       // loaded as a page inside the page: <frame>, <iframe>
  Resource,    // used by the page: pictures, style sheets, scripts, backgrounds
  Media,       // played by the page: <video>, <audio>, <source>, <track>, <embed>, <object>
  ScriptOnly,  // the old engine's: the view fetches nothing for it, a page's script may read it
};

struct ReferenceAttribute {
  std::string_view element;  // in lower case; "*" for any element
  std::string_view attribute;
  ReferenceUse use;
  bool candidates = false;  // a srcset: URLs each with its size, separated by commas
};

inline constexpr ReferenceAttribute kReferenceAttributes[] = {
    {"a", "href", ReferenceUse::Link},
    {"area", "href", ReferenceUse::Link},
    {"frame", "src", ReferenceUse::Frame},
    {"iframe", "src", ReferenceUse::Frame},
    {"img", "src", ReferenceUse::Resource},
    {"img", "srcset", ReferenceUse::Resource, true},
    {"img", "lowsrc", ReferenceUse::ScriptOnly},
    {"img", "dynsrc", ReferenceUse::ScriptOnly},
    {"input", "src", ReferenceUse::Resource},
    {"script", "src", ReferenceUse::Resource},
    {"*", "background", ReferenceUse::Resource},
    {"video", "src", ReferenceUse::Media},
    {"video", "poster", ReferenceUse::Resource},
    {"audio", "src", ReferenceUse::Media},
    {"source", "src", ReferenceUse::Media},
    {"source", "srcset", ReferenceUse::Resource, true},
    {"track", "src", ReferenceUse::Media},
    {"embed", "src", ReferenceUse::Media},
    // The old engine's background sound, which the book's media script plays.
    {"bgsound", "src", ReferenceUse::Media},
    {"object", "data", ReferenceUse::Media},
    // Only for the kinds in kFetchedLinkKinds; other kinds name nothing the view fetches.
    {"link", "href", ReferenceUse::Resource},
};

// The first row for `attribute` of any element: the server points what such an attribute
// names into an archive whatever its element, since a script may read it.
constexpr const ReferenceAttribute* FindReferenceAttribute(std::string_view attribute) {
  auto found = std::find_if(std::begin(kReferenceAttributes), std::end(kReferenceAttributes),
                            [&](const ReferenceAttribute& row) { return row.attribute == attribute; });
  return found == std::end(kReferenceAttributes) ? nullptr : found;
}

// The kinds of <link rel> the view fetches, as words of rel.
inline constexpr std::string_view kFetchedLinkKinds[] = {"stylesheet", "icon", "preload"};

// The row for `attribute` of `element` (both in lower case), or null when it holds no reference.
constexpr const ReferenceAttribute* FindReferenceAttribute(std::string_view element, std::string_view attribute) {
  auto found = std::find_if(std::begin(kReferenceAttributes), std::end(kReferenceAttributes),
                            [&](const ReferenceAttribute& row) {
                              return row.attribute == attribute && (row.element == "*" || row.element == element);
                            });
  return found == std::end(kReferenceAttributes) ? nullptr : found;
}

// The CSS forms that name a URL: url(…), quoted or not, and @import with a quoted URL (an
// @import url(…) is the url(…) form after @import).
inline constexpr std::string_view kCssUrl = "url(";
inline constexpr std::string_view kCssImport = "@import";

// One URL a style sheet names: where its text starts and ends (inside the quotes), and
// whether it is a style sheet imported, which is read for its own references.
struct CssReference {
  size_t start, end;
  bool import;
};

namespace detail {

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
constexpr bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

constexpr bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != word[i]) return false;
  return true;
}

constexpr size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && Blank(text[at])) ++at;
  return at;
}

// Whether the form at `at` comes right after an @import.
constexpr bool AfterImport(std::string_view text, size_t at) {
  while (at > 0 && Blank(text[at - 1])) --at;
  return at >= kCssImport.size() && StartsWithNoCase(text, at - kCssImport.size(), kCssImport);
}

}  // namespace detail

// Every URL `css` names, in order; an empty one names nothing.
inline std::vector<CssReference> FindCssReferences(std::string_view css) {
  using namespace detail;
  std::vector<CssReference> found;
  for (size_t at = 0; at < css.size(); ++at) {
    const bool url = StartsWithNoCase(css, at, kCssUrl);
    if (!url && !StartsWithNoCase(css, at, kCssImport)) continue;
    size_t start = SkipBlanks(css, at + (url ? kCssUrl.size() : kCssImport.size()));
    if (start >= css.size()) break;
    const char quote = css[start] == '"' || css[start] == '\'' ? css[start] : 0;
    // An @import names its URL in quotes, or by the url(…) that follows.
    if (!url && (!quote || start == at + kCssImport.size())) continue;
    size_t end;
    if (quote) {
      end = css.find(quote, ++start);
      if (end == std::string_view::npos) break;
    } else {
      end = start;
      while (end < css.size() && css[end] != ')' && css[end] != '"' && css[end] != '\'' && !Blank(css[end])) ++end;
    }
    size_t after = quote ? end + 1 : end;
    if (url && (after = SkipBlanks(css, after), after >= css.size() || css[after] != ')')) continue;
    if (end > start) found.push_back({start, end, !url || AfterImport(css, at)});
    at = after;
  }
  return found;
}

}  // namespace book
