/*
 * Turns a reference written in a page into an absolute URL: blanks are dropped, characters a URL
 * may not hold are percent-encoded, and GLib resolves the result against the base. Tidying comes
 * first, or the blanks at the ends would be encoded as %20 and kept. AsServed stands apart and
 * only rewrites what DrivePathAsFileUrl recognises.
 */
#include "WebViewUrl.h"

#include <glib.h>

#include <string_view>

#include "UrlKey.h"

namespace {

// Blanks around it and line breaks inside it go, as the web view drops them.
std::string Tidy(const std::string& reference) {
  // Tabs and line breaks go everywhere, spaces only at the ends: " a\n b.html " becomes "a
  // b.html", which Encoded then makes "a%20b.html".
  std::string out;
  for (char c : reference)
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  size_t start = out.find_first_not_of(" \f");
  if (start == std::string::npos) return {};
  return out.substr(start, out.find_last_not_of(" \f") - start + 1);
}

bool IsHexEscape(const std::string& text, size_t at) {
  return at + 2 < text.size() && g_ascii_isxdigit(text[at + 1]) && g_ascii_isxdigit(text[at + 2]);
}

std::string Encoded(const std::string& reference) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < reference.size(); ++i) {
    unsigned char c = reference[i];
    // A complete escape is kept so that it is not encoded twice: "a%20b" stays, while "50%"
    // becomes "50%25" and a backslash "%5C".
    bool keep = c > 0x20 && c < 0x7F && std::string_view("\"<>`{}\\|^").find(char(c)) == std::string_view::npos &&
                (c != '%' || IsHexEscape(reference, i));
    if (keep) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string ResolveInWebView(const std::string& baseUrl, const std::string& reference) {
  std::string encoded = Encoded(Tidy(reference));
  g_autofree char* resolved = g_uri_resolve_relative(baseUrl.c_str(), encoded.c_str(), G_URI_FLAGS_ENCODED, nullptr);
  if (!resolved) return {};
  std::string url = resolved;
  // Without a "#" find gives npos, and substr then keeps the whole URL.
  return url.substr(0, url.find('#'));
}

std::string AsServed(const std::string& written) {
  std::string drive = DrivePathAsFileUrl(written);
  return drive.empty() ? written : drive;
}
