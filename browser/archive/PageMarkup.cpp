#include "PageMarkup.h"

#include <glib.h>

#include <string>

namespace {

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return at <= text.size() && text.size() - at >= prefix.size() &&
         g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

// The elements whose content the tokenizer reads as text up to their own end tag.
bool HoldsText(std::string_view name) {
  for (std::string_view element : {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"})
    if (name == element) return true;
  return false;
}

// Where the end tag of `name` starts at or after `from`, or the end of the page.
size_t EndTag(std::string_view page, size_t from, std::string_view name) {
  for (size_t at = page.find("</", from); at != std::string_view::npos; at = page.find("</", at + 2)) {
    const size_t after = at + 2 + name.size();
    if (StartsWithNoCase(page, at + 2, name) &&
        (after == page.size() || g_ascii_isspace(page[after]) || page[after] == '>' || page[after] == '/'))
      return at;
  }
  return page.size();
}

// One past the ">" that ends the tag whose name ends at `at`; a quoted attribute value may
// hold a ">".
size_t TagEnd(std::string_view page, size_t at) {
  while (at < page.size() && page[at] != '>') {
    if (page[at] == '=') {
      ++at;
      while (at < page.size() && g_ascii_isspace(page[at])) ++at;
      if (at < page.size() && (page[at] == '"' || page[at] == '\'')) {
        const size_t close = page.find(page[at], at + 1);
        if (close == std::string_view::npos) return page.size();
        at = close + 1;
        continue;
      }
      continue;
    }
    ++at;
  }
  return at < page.size() ? at + 1 : page.size();
}

}  // namespace

std::vector<MarkupSpan> PageMarkup(std::string_view page) {
  std::vector<MarkupSpan> markup;
  size_t at = 0;
  while ((at = page.find('<', at)) != std::string_view::npos) {
    if (page.compare(at, 4, "<!--") == 0) {
      const size_t end = page.find("-->", at + 4);
      at = end == std::string_view::npos ? page.size() : end + 3;
      continue;
    }
    if (at + 1 < page.size() && (page[at + 1] == '!' || page[at + 1] == '?')) {
      const size_t end = page.find('>', at);
      at = end == std::string_view::npos ? page.size() : end + 1;
      continue;
    }
    const bool endTag = at + 1 < page.size() && page[at + 1] == '/';
    const size_t nameStart = at + 1 + (endTag ? 1 : 0);
    if (nameStart >= page.size() || !g_ascii_isalpha(page[nameStart])) {
      ++at;
      continue;
    }
    size_t nameEnd = nameStart;
    while (nameEnd < page.size() && !g_ascii_isspace(page[nameEnd]) && page[nameEnd] != '/' && page[nameEnd] != '>')
      ++nameEnd;
    std::string name(page.substr(nameStart, nameEnd - nameStart));
    for (char& c : name) c = g_ascii_tolower(c);
    const size_t end = TagEnd(page, nameEnd);
    markup.push_back({at, end});
    at = end;
    if (endTag) continue;
    if (name == "plaintext") break;
    if (!HoldsText(name)) continue;
    const size_t close = EndTag(page, at, name);
    if (name == "style" && close > at) markup.push_back({at, close});
    at = close;
  }
  return markup;
}
