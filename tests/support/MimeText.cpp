/*
 * Builds MIME text in memory: the archive writer passes its page through WithCrLf and its pictures
 * through Base64Lines, and sets the boundaries between the parts.
 */
#include "MimeText.h"

#include <glib.h>

std::string Base64Lines(std::string_view bytes) {
  constexpr size_t kLine = 76;
  g_autofree gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  const std::string_view flat = encoded;
  std::string lines;
  // Room for two more bytes a line: 100 characters make lines of 76 and 24, 104 bytes in all.
  lines.reserve(flat.size() + flat.size() / kLine * 2 + 2);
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
    // A line feed that already follows a carriage return is left alone, so converting a text twice
    // changes nothing more.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// The page should end in a line ending, as the next boundary is added straight after it and must
// start a line.
std::string ContentsArchiveOf(std::string_view page, int pictures, size_t pictureBytes) {
  std::string archive =
      "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\n"
      "Content-Location: file:///C:/Kitob/Mundarija.htm\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n" +
      WithCrLf(page);
  // The fixed seed gives the same archive on every call with the same arguments; the generator
  // runs on from picture to picture, so their noise differs.
  g_autoptr(GRand) noise = g_rand_new_with_seed(20);
  std::string bytes(pictureBytes, '\0');
  for (int i = 0; i < pictures; ++i) {
    for (char& c : bytes) c = char(g_rand_int(noise));
    archive += "--b\r\nContent-Location: file:///C:/Kitob/Mundarija_files/" + std::to_string(i) +
               ".png\r\nContent-Transfer-Encoding: base64\r\nContent-Type: image/png\r\n\r\n" + Base64Lines(bytes);
  }
  return archive + "--b--\r\n";
}
