#include "TransferEncoding.h"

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

std::string UnknownTransferEncoding(GMimePart* part) {
  const char* header = g_mime_object_get_header(GMIME_OBJECT(part), "Content-Transfer-Encoding");
  if (!header) return {};
  g_autofree char* label = g_strstrip(g_strdup(header));
  if (!*label || g_mime_content_encoding_from_string(label) != GMIME_CONTENT_ENCODING_DEFAULT) return {};
  return label;
}
