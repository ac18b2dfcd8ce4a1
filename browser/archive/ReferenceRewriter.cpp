#include "ReferenceRewriter.h"

#include <glib.h>

#include "ArchiveUrl.h"
#include "UrlKey.h"

namespace {

constexpr std::string_view kRewrittenSchemes[] = {"http://", "https://", "file:", "cid:"};

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() && g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

// The character a URL at `at` follows, skipping blanks; 0 at the start.
char Opener(std::string_view text, size_t at) {
  while (at > 0 && g_ascii_isspace(text[at - 1])) --at;
  return at == 0 ? 0 : text[at - 1];
}

bool OpensUrl(char c) {
  return c == '"' || c == '\'' || c == '=' || c == '(' || c == ',';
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

std::string Replacement(std::string_view written, const WebArchive& archive, const std::string& archivePath) {
  std::string url = Unescaped(written);
  std::string fragment;
  if (size_t hash = url.find('#'); hash != std::string::npos) fragment = url.substr(hash);
  if (const ArchivePart* part = archive.FindByLocation(url)) {
    std::string served = ServedUrlOf(archivePath, *part);
    if (!served.empty()) return served + fragment;
  }
  if (SchemeOf(url) == "cid") return {};
  std::optional<OriginAndPath> split = SplitAtPath(CanonicalUrl(url));
  if (!split) return {};
  return FormatArchiveUrl({ArchiveUrl::Kind::Outside, archivePath, split->origin, split->path}) + fragment;
}

}  // namespace

std::string RewriteReferences(std::string_view text, const WebArchive& archive, const std::string& archivePath) {
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    char first = g_ascii_tolower(text[at]);
    if (first != 'h' && first != 'f' && first != 'c') continue;
    bool isScheme = false;
    for (std::string_view scheme : kRewrittenSchemes) isScheme = isScheme || StartsWithNoCase(text, at, scheme);
    if (!isScheme) continue;
    char opener = Opener(text, at);
    if (!OpensUrl(opener)) continue;
    size_t end = UrlEnd(text, at, opener);
    std::string replacement = Replacement(text.substr(at, end - at), archive, archivePath);
    if (replacement.empty()) continue;
    out.append(text, copied, at - copied);
    out += replacement;
    copied = end;
    at = end - 1;
  }
  out.append(text, copied);
  return out;
}
