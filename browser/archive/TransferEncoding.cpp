#include "TransferEncoding.h"

#include <algorithm>
#include <cstring>
#include <string>

GBytes* DecodeContent(GBytes* written, GMimeContentEncoding encoding) {
  GMimeEncoding decoder;
  g_mime_encoding_init_decode(&decoder, encoding);
  switch (decoder.encoding) {
    case GMIME_CONTENT_ENCODING_BASE64:
    case GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE:
    case GMIME_CONTENT_ENCODING_UUENCODE: break;
    default: return g_bytes_ref(written);  // nothing to undo
  }
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(written, &size));
  // One step over the whole part; flushing adds at most what the step left pending.
  auto* decoded = static_cast<char*>(g_malloc(g_mime_encoding_outlen(&decoder, size) + 4));
  size_t length = g_mime_encoding_step(&decoder, data ? data : "", size, decoded);
  length += g_mime_encoding_flush(&decoder, nullptr, 0, decoded + length);
  return g_bytes_new_take(decoded, length);
}

bool HasJunkForBase64(GBytes* written) {
  gsize size = 0;
  const auto* data = static_cast<const unsigned char*>(g_bytes_get_data(written, &size));
  for (gsize i = 0; i < size; ++i) {
    const unsigned char c = data[i];
    if (!g_ascii_isalnum(c) && c != '+' && c != '/' && c != '=' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
      return true;
  }
  return false;
}

WrittenLines::WrittenLines(GBytes* written, GMimeContentEncoding encoding) {
  GMimeEncoding decoder;
  g_mime_encoding_init_decode(&decoder, encoding);
  switch (decoder.encoding) {
    case GMIME_CONTENT_ENCODING_BASE64:
    case GMIME_CONTENT_ENCODING_UUENCODE: kind_ = Kind::First; return;
    case GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE: kind_ = Kind::Mapped; break;
    default: return;
  }
  // Decoded a written line at a time, by the decoder that undoes it for the reader: a decoded
  // line begins on the written line that gives its first byte.
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(written, &size));
  std::string decoded;
  bool lineBegins = true;
  int line = 1;
  for (gsize at = 0; at < size; ++line) {
    const char* end = static_cast<const char*>(memchr(data + at, '\n', size - at));
    const gsize next = end ? gsize(end - data) + 1 : size;
    decoded.resize(g_mime_encoding_outlen(&decoder, next - at) + 4);
    const size_t length = g_mime_encoding_step(&decoder, data + at, next - at, decoded.data());
    for (size_t i = 0; i < length; ++i) {
      if (lineBegins) starts_.push_back(line);
      lineBegins = decoded[i] == '\n';
    }
    at = next;
  }
}

int WrittenLines::Of(int line) const {
  switch (kind_) {
    case Kind::Same: return line;
    case Kind::First: return 1;
    case Kind::Mapped: break;
  }
  if (starts_.empty()) return 1;
  return starts_[std::min(size_t(std::max(line, 1) - 1), starts_.size() - 1)];
}

std::string UnknownTransferEncoding(GMimePart* part) {
  const char* header = g_mime_object_get_header(GMIME_OBJECT(part), "Content-Transfer-Encoding");
  if (!header) return {};
  g_autofree char* label = g_strstrip(g_strdup(header));
  if (!*label || g_mime_content_encoding_from_string(label) != GMIME_CONTENT_ENCODING_DEFAULT) return {};
  return label;
}
