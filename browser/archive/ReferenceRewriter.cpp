#include "ReferenceRewriter.h"

#include <glib.h>

#include "PageMarkup.h"
#include "PageReferences.h"
#include "UrlKey.h"
#include "WebArchive.h"

namespace {

constexpr std::string_view kRewrittenSchemes[] = {"http://", "https://", "file:", "cid:"};

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() && g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

// Where the blanks before `at` begin.
size_t SkipBlanksBack(std::string_view text, size_t at) {
  while (at > 0 && g_ascii_isspace(text[at - 1])) --at;
  return at;
}

// The character a URL at `at` follows, skipping blanks; 0 at the start.
char Opener(std::string_view text, size_t at) {
  at = SkipBlanksBack(text, at);
  return at == 0 ? 0 : text[at - 1];
}

bool OpensUrl(char c) {
  return c == '"' || c == '\'' || c == '=' || c == '(' || c == ',';
}

bool OpensRootReference(std::string_view text, size_t at) {
  char opener = Opener(text, at);
  if (opener == '"' || opener == '\'') return true;
  size_t open = SkipBlanksBack(text, at);
  return opener == '(' && open >= 4 && StartsWithNoCase(text, open - 4, "url");
}

size_t UrlEnd(std::string_view text, size_t start, char opener) {
  size_t end = start;
  while (end < text.size()) {
    char c = text[end];
    if (g_ascii_isspace(c) || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`' || (opener == '(' && c == ')'))
      break;
    ++end;
  }
  return end;
}

// The URL as the page means it: HTML attributes may write "&" as "&amp;".
std::string Unescaped(std::string_view written) {
  std::string out;
  for (size_t i = 0; i < written.size(); ++i) {
    out += written[i];
    if (written.compare(i, 5, "&amp;") == 0) i += 4;
  }
  return out;
}

bool IsAbsoluteReference(std::string_view text, size_t at) {
  for (std::string_view scheme : kRewrittenSchemes)
    if (StartsWithNoCase(text, at, scheme)) return OpensUrl(Opener(text, at));
  return false;
}

// A path from a drive ("C:\Kitob\File\rasm.jpg"), which the book's maker's system read as a file.
bool IsDriveReference(std::string_view text, size_t at) {
  return text.size() - at >= 3 && g_ascii_isalpha(text[at]) && text[at + 1] == ':' &&
         (text[at + 2] == '\\' || text[at + 2] == '/') && OpensUrl(Opener(text, at));
}

// Whether the URL at `at` stands in a <base> element, which names what the
// page's relative references are relative to.
bool InBaseElement(std::string_view text, size_t at) {
  size_t open = text.rfind('<', at);
  if (open == std::string_view::npos || text.find('>', open) < at) return false;
  return StartsWithNoCase(text, open + 1, "base") && open + 5 < text.size() && g_ascii_isspace(text[open + 5]);
}

// The name of the attribute whose value starts at `at`, in lower case; "" when `at` starts none.
std::string AttributeAt(std::string_view text, size_t at) {
  size_t before = at;
  if (before > 0 && (text[before - 1] == '"' || text[before - 1] == '\'')) --before;
  before = SkipBlanksBack(text, before);
  if (before == 0 || text[before - 1] != '=') return {};
  before = SkipBlanksBack(text, before - 1);
  size_t start = before;
  while (start > 0 && (g_ascii_isalnum(text[start - 1]) || text[start - 1] == '-')) --start;
  if (start == before || start == 0 || !g_ascii_isspace(text[start - 1])) return {};
  size_t open = text.rfind('<', at);
  if (open == std::string_view::npos || text.find('>', open) < at) return {};
  std::string name(text.substr(start, before - start));
  for (char& c : name) c = g_ascii_tolower(c);
  return name;
}

// The name of the element whose tag `at` stands in, in lower case.
std::string ElementAt(std::string_view text, size_t at) {
  size_t open = text.rfind('<', at);
  if (open == std::string_view::npos) return {};
  std::string name;
  for (size_t i = open + 1; i < at && g_ascii_isalnum(text[i]); ++i) name += g_ascii_tolower(text[i]);
  return name;
}

// Whether `at` starts what a CSS url( names, quoted or not, or what an @import names in quotes.
bool InCssReference(std::string_view text, size_t at) {
  size_t open = SkipBlanksBack(text, at);
  const bool quoted = open > 0 && (text[open - 1] == '"' || text[open - 1] == '\'');
  if (quoted) open = SkipBlanksBack(text, open - 1);
  const size_t url = book::kCssUrl.size(), import = book::kCssImport.size();
  if (open >= url && StartsWithNoCase(text, open - url, book::kCssUrl)) return true;
  return quoted && open >= import && StartsWithNoCase(text, open - import, book::kCssImport);
}

enum class RelativeUse { None, Resource, Link };

// What a reference written relative to the page at `at` is used for: not one from a site's
// root, not to an anchor of the page itself, not an address of its own (mailto:,
// javascript:, …), and only where the book's table of references has one (of any element:
// a script may read it). A srcset is left as written: its URLs come each with its size.
RelativeUse RelativeUseAt(std::string_view text, size_t at) {
  char first = text[at];
  if (first == '/' || first == '#' || first == '"' || first == '\'' || g_ascii_isspace(first) || first == '>' ||
      first == '<' || first == ')' || !OpensUrl(Opener(text, at)))
    return RelativeUse::None;
  size_t end = UrlEnd(text, at, Opener(text, at));
  if (end == at || !SchemeOf(text.substr(at, end - at)).empty()) return RelativeUse::None;
  if (InCssReference(text, at)) return RelativeUse::Resource;
  std::string attribute = AttributeAt(text, SkipBlanksBack(text, at));
  const book::ReferenceAttribute* row = book::FindReferenceAttribute(ElementAt(text, at), attribute);
  if (!row) row = book::FindReferenceAttribute(attribute);
  if (!row || row->candidates) return RelativeUse::None;
  return row->use == book::ReferenceUse::Link ? RelativeUse::Link : RelativeUse::Resource;
}

// Where a relative reference that starts at `at` ends: a quoted one at its closing quote,
// so that a name with spaces stays whole.
size_t RelativeEnd(std::string_view text, size_t at) {
  char quote = Opener(text, at);
  if (quote == '"' || quote == '\'') {
    size_t end = text.find(quote, at);
    size_t tag = text.find_first_of("<>", at);
    if (end != std::string_view::npos && end < tag) return end;
  }
  return UrlEnd(text, at, Opener(text, at));
}

}  // namespace

bool IsPointedIntoTheArchive(std::string_view scheme) {
  for (std::string_view written : kRewrittenSchemes)
    if (written.starts_with(scheme) && written.substr(scheme.size()).starts_with(':')) return true;
  return false;
}

namespace {

// `markup`: where references may stand; all of `text` where there is none.
std::string Rewrite(std::string_view text, const std::string& location,
                    const std::function<std::string(const Reference&)>& addressOf,
                    const std::vector<MarkupSpan>* markup) {
  std::string base = location.empty() ? std::string(kArchiveBase) : location;
  bool baseGiven = false;  // by the page's <base href>
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  size_t span = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (markup) {
      while (span < markup->size() && (*markup)[span].end <= at) ++span;
      if (span == markup->size()) break;
      if (at < (*markup)[span].start) {
        at = (*markup)[span].start - 1;
        continue;
      }
    }
    char first = g_ascii_tolower(text[at]);
    bool fromRoot = first == '/' && OpensRootReference(text, at);
    RelativeUse use = fromRoot || at == 0 ? RelativeUse::None : RelativeUseAt(text, at);
    const bool relative = use != RelativeUse::None;
    const bool drive = !fromRoot && !relative && IsDriveReference(text, at);
    if (!fromRoot && !relative && !drive &&
        !((first == 'h' || first == 'f' || first == 'c') && IsAbsoluteReference(text, at)))
      continue;
    size_t end = relative ? RelativeEnd(text, at) : UrlEnd(text, at, Opener(text, at));
    // Nothing to point anywhere (a link's value that starts with a "<"), or a lone "/",
    // which is more often a script's string than a reference.
    if (end == at || (fromRoot && end - at < 2)) continue;
    std::string url = Unescaped(text.substr(at, end - at));
    if (drive) url = DrivePathAsFileUrl(url);
    std::string fragment;
    if (size_t hash = url.find('#'); hash != std::string::npos) {
      fragment = url.substr(hash);
      url.erase(hash);
    }
    const bool inBase = InBaseElement(text, at);
    const std::string resolved = fromRoot || relative ? ResolveUrl(base, url) : url;
    if (inBase && !CanonicalUrl(resolved).empty()) {
      base = CanonicalUrl(resolved);
      baseGiven = true;
    }
    std::string address =
        addressOf({resolved, !fromRoot && !relative && !inBase, use == RelativeUse::Link,
                   relative ? AsWritten(url) : std::string(), inBase, (fromRoot || relative) && baseGiven});
    if (address.empty()) continue;
    out.append(text, copied, at - copied);
    out += address + fragment;
    copied = end;
    at = end - 1;
  }
  out.append(text, copied);
  return out;
}

}  // namespace

std::string RewriteReferences(std::string_view text, const std::string& location,
                              const std::function<std::string(const Reference&)>& addressOf) {
  return Rewrite(text, location, addressOf, nullptr);
}

std::string RewritePageReferences(std::string_view page, const std::string& location,
                                  const std::function<std::string(const Reference&)>& addressOf) {
  const std::vector<MarkupSpan> markup = PageMarkup(page);
  return Rewrite(page, location, addressOf, &markup);
}
