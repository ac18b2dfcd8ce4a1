/*
 * Packs an archive's path and what is wanted from it into one URL, and takes it apart again. The
 * host is the hex of a kind letter, the origin, a newline and the archive's path, while the URL's
 * path stays plain, so a relative link keeps the same host and with it the archive and origin.
 * FormatArchiveUrl and ParseArchiveUrl must agree on this layout. The two book file functions only
 * exchange the scheme of a file URI.
 */
#include "ArchiveUrl.h"

#include <glib.h>

#include "GPtr.h"
#include "UrlKey.h"

namespace {

char KindLetter(ArchiveUrl::Kind kind) {
  switch (kind) {
    case ArchiveUrl::Kind::Entry: return 'e';
    case ArchiveUrl::Kind::Part: return 'p';
    case ArchiveUrl::Kind::ContentId: return 'c';
    case ArchiveUrl::Kind::Outside: return 'o';
  }
  return 'e';
}

// The reverse of KindLetter; a new kind needs its letter in both.
std::optional<ArchiveUrl::Kind> KindOf(char letter) {
  switch (letter) {
    case 'e': return ArchiveUrl::Kind::Entry;
    case 'p': return ArchiveUrl::Kind::Part;
    case 'c': return ArchiveUrl::Kind::ContentId;
    case 'o': return ArchiveUrl::Kind::Outside;
  }
  return std::nullopt;
}

// Hex carries nothing in its letter case, so a host put into lower case still reads the same.
std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> Unhex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = g_ascii_xdigit_value(hex[i]), low = g_ascii_xdigit_value(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += char(high << 4 | low);
  }
  return out;
}

bool HasSchemePrefix(std::string_view uri, std::string_view scheme) {
  // The size is tested first, as the comparison reads scheme.size() bytes. At least one byte must
  // follow "://".
  return uri.size() > scheme.size() + 3 && g_ascii_strncasecmp(uri.data(), scheme.data(), scheme.size()) == 0 &&
         uri.substr(scheme.size(), 3) == "://";
}

}  // namespace

std::string FormatArchiveUrl(const ArchiveUrl& url) {
  // With an empty origin, an Entry for "/a" gives "e\n/a", in hex 650a2f61. The first newline
  // splits the token, so the origin must not hold one; the path may.
  std::string token = Hex(KindLetter(url.kind) + url.origin + '\n' + url.archivePath);
  std::string path = url.kind == ArchiveUrl::Kind::Entry || url.path.empty() ? "/" : url.path;
  return std::string(kArchiveScheme) + "://" + token + path;
}

std::optional<ArchiveUrl> ParseArchiveUrl(std::string_view uri) {
  if (!HasSchemePrefix(uri, kArchiveScheme)) return std::nullopt;
  // sizeof counts the closing zero, hence the 1 taken off; the 3 is for "://".
  std::string_view rest = uri.substr(sizeof kArchiveScheme - 1 + 3);
  rest = rest.substr(0, rest.find('#'));
  size_t hostEnd = rest.find_first_of("/?");
  std::optional<std::string> token = Unhex(rest.substr(0, hostEnd));
  if (!token || token->empty()) return std::nullopt;
  std::optional<ArchiveUrl::Kind> kind = KindOf((*token)[0]);
  size_t newline = token->find('\n');
  // The origin may be empty, but the archive's path may not.
  if (!kind || newline == std::string::npos || newline + 1 == token->size()) return std::nullopt;

  ArchiveUrl url;
  url.kind = *kind;
  url.origin = token->substr(1, newline - 1);
  url.archivePath = token->substr(newline + 1);
  std::string_view path = hostEnd == std::string_view::npos ? std::string_view() : rest.substr(hostEnd);
  // A URL without a path still gets its "/": "?a" becomes "/?a".
  url.path = path.empty() || path[0] != '/' ? "/" + std::string(path) : std::string(path);
  return url;
}

// The location is preferred to the content id; a part with neither usable gives "".
std::string ServedUrlOf(const std::string& archivePath, const ArchivePart& part) {
  if (std::optional<OriginAndPath> split = SplitAtPath(part.location))
    return FormatArchiveUrl({ArchiveUrl::Kind::Part, archivePath, split->origin, split->path});
  if (!part.contentId.empty()) {
    // A "/", "?" or "#" in the id is escaped, so it cannot split or cut short the path.
    std::string escaped = TakeString(g_uri_escape_string(part.contentId.c_str(), "@", FALSE));
    return FormatArchiveUrl({ArchiveUrl::Kind::ContentId, archivePath, {}, "/" + escaped});
  }
  return {};
}

std::string BookFileUri(const std::string& filename) {
  std::string fileUri = TakeString(g_filename_to_uri(filename.c_str(), nullptr, nullptr));
  if (fileUri.empty()) return {};
  return kBookFileScheme + fileUri.substr(fileUri.find(':'));
}

std::optional<std::string> BookFilePath(std::string_view uri) {
  if (!HasSchemePrefix(uri, kBookFileScheme)) return std::nullopt;
  std::string_view rest = uri.substr(sizeof kBookFileScheme - 1);
  // Cuts off a query or fragment; a "?" or "#" of the file's own name is escaped in the URI and
  // stays.
  std::string fileUri = "file" + std::string(rest.substr(0, rest.find_first_of("?#")));
  std::string filename = TakeString(g_filename_from_uri(fileUri.c_str(), nullptr, nullptr));
  if (filename.empty()) return std::nullopt;
  return filename;
}
