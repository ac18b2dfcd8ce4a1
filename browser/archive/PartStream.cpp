/*
 * Gives a part's bytes as a GInputStream that decodes them lazily. NewPartStream stores the
 * encoded bytes, the first ReadPart swaps them for the decoded ones, and later reads copy onwards
 * from an offset. GInputStream admits one operation at a time, so the swap takes no lock.
 */
#include "PartStream.h"

#include <cstring>

GBytes* DecodeContent(GBytes* written, GMimeContentEncoding encoding) {
  GMimeEncoding decoder;
  g_mime_encoding_init_decode(&decoder, encoding);
  switch (decoder.encoding) {
    case GMIME_CONTENT_ENCODING_BASE64:
    case GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE:
    case GMIME_CONTENT_ENCODING_UUENCODE: break;
    // A new reference, so that the caller has one to release on this path as well.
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

namespace {

struct PartStream {
  GInputStream parent;
  GBytes* written;  // until the first read
  GMimeContentEncoding encoding;
  GBytes* decoded;  // from the first read on
  gsize offset;
};

struct PartStreamClass {
  GInputStreamClass parent;
};

G_DEFINE_TYPE(PartStream, part_stream, G_TYPE_INPUT_STREAM)

gssize ReadPart(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError**) {
  auto* self = reinterpret_cast<PartStream*>(stream);
  // The encoded bytes are dropped once decoded, so the stream does not hold both forms between
  // reads.
  if (!self->decoded) {
    self->decoded = DecodeContent(self->written, self->encoding);
    g_clear_pointer(&self->written, g_bytes_unref);
  }
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(self->decoded, &size));
  // Ten decoded bytes read four at a time give 4, 4, 2 and then 0, which GInputStream takes as the
  // end.
  gsize n = MIN(count, size - self->offset);
  if (n > 0) std::memcpy(buffer, data + self->offset, n);
  self->offset += n;
  return gssize(n);
}

// Either pointer may be null here, depending on whether a read took place; g_clear_pointer skips
// null ones.
void FinalizePart(GObject* object) {
  auto* self = reinterpret_cast<PartStream*>(object);
  g_clear_pointer(&self->written, g_bytes_unref);
  g_clear_pointer(&self->decoded, g_bytes_unref);
  G_OBJECT_CLASS(part_stream_parent_class)->finalize(object);
}

void part_stream_class_init(PartStreamClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = FinalizePart;
  G_INPUT_STREAM_CLASS(klass)->read_fn = ReadPart;
}

// Empty because GObject zeroes new instances: decoded starts null, which marks the stream as
// unread, and offset starts at 0.
void part_stream_init(PartStream*) {}

}  // namespace

GInputStream* NewPartStream(GBytes* written, GMimeContentEncoding encoding) {
  auto* self = static_cast<PartStream*>(g_object_new(part_stream_get_type(), nullptr));
  self->written = written;
  self->encoding = encoding;
  return G_INPUT_STREAM(self);
}
