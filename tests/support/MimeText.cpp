/*
 * Both helpers build their result in one pass, reserving room up front for the line ends they add.
 */
#include "MimeText.h"

#include <glib.h>

std::string Base64Lines(std::string_view bytes) {
  constexpr size_t kLine = 76;
  g_autofree gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  const std::string_view flat = encoded;
  std::string lines;
  lines.reserve(flat.size() + flat.size() / kLine * 2 + 2);
  // The last piece may be shorter than 76 characters but still gets its CR LF; empty input gives
  // no lines at all.
  for (size_t at = 0; at < flat.size(); at += kLine) {
    lines += flat.substr(at, kLine);
    lines += "\r\n";
  }
  return lines;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 20);
  for (size_t i = 0; i < text.size(); ++i) {
    // A newline that already follows a CR is left alone, so text with mixed endings gets no
    // doubled CR.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}
