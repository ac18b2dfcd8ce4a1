/*
 * Translates between book files or archive parts and kitob-file addresses, in both directions. The
 * file name goes through GLib's file: URI conversion with the scheme exchanged, a marker starting
 * with "/|" follows it, and a part's origin is spelt in hex so that its own slashes cannot be
 * taken for the path's. Writing fails with an empty string, parsing with nullopt.
 * OtherMachinesAddress builds on the parser to give back addresses that belong to another machine
 * or drive.
 */
#include "BookAddress.h"

#include <glib.h>

#include <cstring>

#include "UrlKey.h"

namespace {

constexpr std::string_view kPartMarker = "/|u";
constexpr std::string_view kOutsideMarker = "/|o";
constexpr std::string_view kContentIdMarker = "/|c/";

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

// Undoes Hex, in either letter case. An odd length or a character that is no hex digit fails the
// whole string; an empty string gives an empty result, which PartOf then refuses.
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

std::string FileAddress(const std::string& file) {
  g_autofree char* fileUri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  if (!fileUri) return {};
  return kBookScheme + std::string(strchr(fileUri, ':'));
}

// A "%" that starts no escape stands for itself, as in "100%.png": the web view keeps it so.
std::string WithLonePercentsEscaped(std::string uri) {
  // Searching on from at + 1 steps past the "%" just written, so "100%.png" becomes "100%25.png"
  // and is not escaped again.
  for (size_t at = uri.find('%'); at != std::string::npos; at = uri.find('%', at + 1))
    if (at + 2 >= uri.size() || !g_ascii_isxdigit(uri[at + 1]) || !g_ascii_isxdigit(uri[at + 2]))
      uri.replace(at, 1, "%25");
  return uri;
}

std::optional<std::string> FileOf(std::string_view address) {
  std::string fileUri = WithLonePercentsEscaped("file" + std::string(address.substr(sizeof kBookScheme - 1)));
  g_autofree char* file = g_filename_from_uri(fileUri.c_str(), nullptr, nullptr);
  if (!file || !*file) return std::nullopt;
  return file;
}

std::optional<BookAddress> PartOf(BookAddress::Kind kind, std::string file, std::string_view rest) {
  size_t pathStart = rest.find_first_of("/?");
  std::optional<std::string> origin = Unhex(rest.substr(0, pathStart));
  if (!origin || origin->empty()) return std::nullopt;
  std::string path = pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
  if (path[0] != '/') path = "/" + path;
  return BookAddress{kind, std::move(file), std::move(*origin), std::move(path), {}};
}

}  // namespace

std::string FormatBookAddress(const BookAddress& address) {
  std::string file = FileAddress(address.file);
  if (file.empty()) return {};
  switch (address.kind) {
    case BookAddress::Kind::File: return file;
    case BookAddress::Kind::Part:
    case BookAddress::Kind::Outside:
      return file + std::string(address.kind == BookAddress::Kind::Part ? kPartMarker : kOutsideMarker) +
             Hex(address.origin) + (address.path.empty() ? "/" : address.path);
    case BookAddress::Kind::ContentId: {
      g_autofree char* contentId = g_uri_escape_string(address.contentId.c_str(), "@", FALSE);
      return file + std::string(kContentIdMarker) + contentId;
    }
  }
  return {};
}

std::optional<BookAddress> ParseBookAddress(std::string_view uri) {
  constexpr std::string_view kPrefix = "kitob-file:///";
  if (uri.size() < kPrefix.size() || g_ascii_strncasecmp(uri.data(), kPrefix.data(), kPrefix.size()) != 0)
    return std::nullopt;
  // The fragment goes before the marker is looked for, so a "/|" inside it counts for nothing.
  uri = uri.substr(0, uri.find('#'));
  size_t marker = uri.find("/|");
  if (marker == std::string_view::npos) {
    // A plain file's query is dropped, while a part keeps its own as the end of its path.
    std::optional<std::string> file = FileOf(uri.substr(0, uri.find('?')));
    if (!file) return std::nullopt;
    return BookAddress{BookAddress::Kind::File, std::move(*file), {}, {}, {}};
  }
  std::optional<std::string> archive = FileOf(uri.substr(0, marker));
  if (!archive) return std::nullopt;
  std::string_view rest = uri.substr(marker);
  if (rest.substr(0, kPartMarker.size()) == kPartMarker)
    return PartOf(BookAddress::Kind::Part, *archive, rest.substr(kPartMarker.size()));
  if (rest.substr(0, kOutsideMarker.size()) == kOutsideMarker)
    return PartOf(BookAddress::Kind::Outside, *archive, rest.substr(kOutsideMarker.size()));
  if (rest.substr(0, kContentIdMarker.size()) != kContentIdMarker) return std::nullopt;
  std::string id(rest.substr(kContentIdMarker.size()));
  g_autofree char* unescaped = g_uri_unescape_string(id.c_str(), nullptr);
  if (!unescaped || !*unescaped) return std::nullopt;
  return BookAddress{BookAddress::Kind::ContentId, std::move(*archive), {}, {}, unescaped};
}

std::string AddressInArchive(const std::string& archive, const std::string& url, BookAddress::Kind kind) {
  std::optional<OriginAndPath> split = SplitAtPath(CanonicalUrl(url));
  if (!split) return {};
  return FormatBookAddress({kind, archive, split->origin, split->path, {}});
}

std::string PartAddress(const std::string& archive, const ArchivePart& part) {
  // A part with both a usable location and a Content-ID is addressed by its location, which lets
  // relative references in it resolve.
  if (std::optional<OriginAndPath> split = SplitAtPath(part.location))
    return FormatBookAddress({BookAddress::Kind::Part, archive, split->origin, split->path, {}});
  if (!part.contentId.empty())
    return FormatBookAddress({BookAddress::Kind::ContentId, archive, {}, {}, part.contentId});
  return {};
}

namespace {

// "C:" or "C|" as a path's first component, the way file: URLs write a drive.
bool StartsWithDrive(std::string_view path) {
  // "/C:" and "/C:/a" count as a drive, "/C:x" does not.
  return path.size() >= 3 && path[0] == '/' && g_ascii_isalpha(path[1]) && (path[2] == ':' || path[2] == '|') &&
         (path.size() == 3 || path[3] == '/' || path[3] == '\\');
}

}  // namespace

std::string OtherMachinesAddress(std::string_view uri) {
  if (SchemeOf(uri) == "file") {
    g_autoptr(GUri) parsed = g_uri_parse(std::string(uri).c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!parsed) return {};
    const char* host = g_uri_get_host(parsed);
    const char* path = g_uri_get_path(parsed);
    bool elsewhere = (host && *host && g_ascii_strcasecmp(host, "localhost") != 0) || StartsWithDrive(path) ||
                     g_str_has_prefix(path, "//");
    return elsewhere ? std::string(uri) : std::string();
  }
  // A file: reference of a book's page, handed to the web view as one of ours.
  const std::string_view kBookFileWithHost = "kitob-file://";
  if (uri.starts_with(kBookFileWithHost) && uri.size() > kBookFileWithHost.size() &&
      uri[kBookFileWithHost.size()] != '/')
    return "file" + std::string(uri.substr(sizeof kBookScheme - 1));
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address || address->kind != BookAddress::Kind::File) return {};
  // With the file name "/b/\\server\share\a.html" the match is at the slash after "/b", and what
  // follows it, "\\server\share\a.html", is returned.
  if (size_t network = address->file.find("/\\\\"); network != std::string::npos)
    return address->file.substr(network + 1);
  if (StartsWithDrive(address->file)) return "file" + std::string(uri.substr(sizeof kBookScheme - 1));
  return {};
}
