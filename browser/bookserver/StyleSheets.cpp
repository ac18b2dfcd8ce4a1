/*
 * Copies a style sheet, putting absolute addresses in place of its relative references; the text
 * between them passes through unchanged.
 */
#include "StyleSheets.h"

#include "PageReferences.h"
#include "UrlKey.h"

namespace {

bool IsRelative(std::string_view reference) {
  return !reference.empty() && reference[0] != '/' && reference[0] != '#' && SchemeOf(reference).empty();
}

}  // namespace

std::string RebasedStyleSheet(std::string_view css, const std::string& address) {
  std::string out;
  size_t copied = 0;
  for (const book::CssReference& found : book::FindCssReferences(css)) {
    std::string_view reference = css.substr(found.start, found.end - found.start);
    std::string resolved = IsRelative(reference) ? ResolveUrl(address, reference) : std::string();
    // `copied` stays where it was, so the reference goes out as written with the next stretch of
    // text.
    if (resolved.empty()) continue;
    out.append(css, copied, found.start - copied);
    out += resolved;
    copied = found.end;
  }
  out.append(css, copied);
  return out;
}
