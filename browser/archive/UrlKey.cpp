#include "UrlKey.h"

#include <glib.h>

namespace {

constexpr GUriFlags kParseFlags =
    GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_SCHEME_NORMALIZE | G_URI_FLAGS_NON_DNS);

// Bytes left as they are in a canonical path or query; every other byte is
// written as %XX. Quotes and parentheses are escaped too, so that a canonical
// URL can be put into HTML attributes and CSS url() as it is.
bool StaysLiteral(unsigned char c) {
  return g_ascii_isalnum(c) || std::string_view("-._~!$&*+,;=:@/").find(char(c)) != std::string_view::npos;
}

// Escapes that must stay escaped because decoding them would change what the
// URL means.
bool MustStayEscaped(unsigned char c) {
  return c == '/' || c == '?' || c == '#' || c == '%';
}

// In a host name an unescaped ':' or '@' would read back as a port, an IPv6
// address or a user name.
bool MustStayEscapedInHost(unsigned char c) {
  return MustStayEscaped(c) || c == ':' || c == '@';
}

std::string NormalizeEscapes(std::string_view text, bool (*mustStayEscaped)(unsigned char) = MustStayEscaped) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  auto emitEscaped = [&](unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = text[i];
    if (c == '%' && i + 2 < text.size() && g_ascii_isxdigit(text[i + 1]) && g_ascii_isxdigit(text[i + 2])) {
      unsigned char decoded = (g_ascii_xdigit_value(text[i + 1]) << 4) | g_ascii_xdigit_value(text[i + 2]);
      i += 2;
      if (StaysLiteral(decoded) && !mustStayEscaped(decoded))
        out += char(decoded);
      else
        emitEscaped(decoded);
    } else if (StaysLiteral(c) && c != '%') {
      out += char(c);
    } else {
      emitEscaped(c);
    }
  }
  return out;
}

// What browsers forgive in a written URL: surrounding blanks, line breaks
// inside it, and backslashes for slashes before the query.
std::string Tidy(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  bool inQuery = false;
  for (char c : url) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == '?' || c == '#') inQuery = true;
    out += (c == '\\' && !inQuery) ? '/' : c;
  }
  size_t start = out.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  size_t end = out.find_last_not_of(' ');
  return out.substr(start, end - start + 1);
}

// Host names compare without letter case; their escapes keep the one
// spelling NormalizeEscapes gives them.
std::string LowerCaseHost(const char* host) {
  std::string out = NormalizeEscapes(host, MustStayEscapedInHost);
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '%')
      i += 2;
    else
      out[i] = g_ascii_tolower(out[i]);
  }
  return out;
}

bool IsDefaultPort(const char* scheme, int port) {
  return (port == 80 && g_str_equal(scheme, "http")) || (port == 443 && g_str_equal(scheme, "https")) ||
         (port == 21 && g_str_equal(scheme, "ftp"));
}

std::string Canonical(GUri* uri) {
  const char* scheme = g_uri_get_scheme(uri);
  std::string out = scheme;
  out += ':';
  const char* host = g_uri_get_host(uri);
  const char* path = g_uri_get_path(uri);
  // "file:/C:/x" is "file:///C:/x"; a file URL whose path does not start at
  // the root is left without an authority, so that it reads back the same.
  bool isFile = g_str_equal(scheme, "file") && path[0] == '/';
  if (host || isFile) {
    out += "//";
    if (const char* user = g_uri_get_userinfo(uri)) {
      out += user;
      out += '@';
    }
    if (host && !(isFile && g_ascii_strcasecmp(host, "localhost") == 0)) {
      std::string lower = LowerCaseHost(host);
      out += lower.find(':') != std::string::npos ? "[" + lower + "]" : lower;
    }
    int port = g_uri_get_port(uri);
    if (port >= 0 && !IsDefaultPort(scheme, port)) out += ":" + std::to_string(port);
  }
  // Without an authority, a path starting with "//" would read back as one.
  if (!host && !isFile && path[0] == '/' && path[1] == '/') out += "/.";
  out += NormalizeEscapes(path);
  if (const char* query = g_uri_get_query(uri)) {
    out += '?';
    out += NormalizeEscapes(query);
  }
  return out;
}

}  // namespace

std::string CanonicalUrl(std::string_view url) {
  std::string tidy = Tidy(url);
  g_autoptr(GUri) uri = g_uri_parse(tidy.c_str(), kParseFlags, nullptr);
  return uri ? Canonical(uri) : std::string();
}

std::string ResolveUrl(std::string_view base, std::string_view reference) {
  std::string tidyBase = Tidy(base);
  std::string tidyReference = Tidy(reference);
  g_autoptr(GUri) baseUri = g_uri_parse(tidyBase.c_str(), kParseFlags, nullptr);
  if (!baseUri) return CanonicalUrl(tidyReference);
  g_autoptr(GUri) resolved = g_uri_parse_relative(baseUri, tidyReference.c_str(), kParseFlags, nullptr);
  return resolved ? Canonical(resolved) : std::string();
}

std::string DrivePathAsFileUrl(std::string_view written) {
  if (written.size() < 3 || !g_ascii_isalpha(written[0]) || written[1] != ':' ||
      (written[2] != '\\' && written[2] != '/'))
    return {};
  std::string path(written);
  for (char& c : path)
    if (c == '\\') c = '/';
  g_autofree char* escaped = g_uri_escape_string(path.c_str(), "/:%?#&=;+$,@!~*'()", TRUE);
  return "file:///" + std::string(escaped);
}

std::optional<OriginAndPath> SplitAtPath(const std::string& canonicalUrl) {
  size_t colon = canonicalUrl.find(':');
  if (colon == std::string::npos) return std::nullopt;
  size_t pathStart = colon + 1;
  if (canonicalUrl.compare(pathStart, 2, "//") == 0) {
    pathStart = canonicalUrl.find('/', pathStart + 2);
    if (pathStart == std::string::npos) return std::nullopt;
  }
  if (pathStart >= canonicalUrl.size() || canonicalUrl[pathStart] != '/') return std::nullopt;
  return OriginAndPath{canonicalUrl.substr(0, pathStart), canonicalUrl.substr(pathStart)};
}

std::string AsWritten(std::string_view reference) { return Tidy(reference); }

std::string SchemeOf(std::string_view url) {
  std::string tidy = Tidy(url);
  const char* scheme = g_uri_peek_scheme(tidy.c_str());
  return scheme ? std::string(scheme) : std::string();
}
