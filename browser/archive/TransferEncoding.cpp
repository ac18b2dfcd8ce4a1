#include "TransferEncoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "HtmlTokens.h"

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
  static const std::array<bool, 256> kJunk = [] {
    std::array<bool, 256> junk{};
    for (int c = 0; c < 256; ++c)
      junk[c] =
          !g_ascii_isalnum(c) && c != '+' && c != '/' && c != '=' && c != ' ' && c != '\t' && c != '\r' && c != '\n';
    return junk;
  }();
  gsize size = 0;
  const auto* data = static_cast<const unsigned char*>(g_bytes_get_data(written, &size));
  // A whole archive of pictures is looked through: a block at a time, without a branch a byte.
  for (gsize block = 0; block < size; block += 4096) {
    bool junk = false;
    for (gsize i = block; i < std::min(size, block + 4096); ++i) junk |= kJunk[data[i]];
    if (junk) return true;
  }
  return false;
}

WrittenPlaces::WrittenPlaces(GBytes* written, GMimeContentEncoding encoding) {
  GMimeEncoding decoder;
  g_mime_encoding_init_decode(&decoder, encoding);
  switch (decoder.encoding) {
    case GMIME_CONTENT_ENCODING_BASE64:
    case GMIME_CONTENT_ENCODING_UUENCODE: kind_ = Kind::First; return;
    case GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE: kind_ = Kind::Mapped; break;
    default: return;
  }
  written_.reset(g_bytes_ref(written), g_bytes_unref);
  // Decoded a written line at a time, by the decoder that undoes it for the reader. A written
  // line ends with the decoder at rest: a soft line break or an escape never runs past it.
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(written, &size));
  int line = 1;
  for (gsize at = 0; at < size; ++line) {
    const char* end = static_cast<const char*>(memchr(data + at, '\n', size - at));
    const gsize next = end ? gsize(end - data) + 1 : size;
    const size_t before = decoded_.size();
    decoded_.resize(before + g_mime_encoding_outlen(&decoder, next - at) + 4);
    const size_t length = g_mime_encoding_step(&decoder, data + at, next - at, decoded_.data() + before);
    decoded_.resize(before + length);
    if (length > 0) pieces_.push_back({before, at, line});
    at = next;
  }
  // The decoded lines as the page's own lines are counted.
  TextPositions positions(decoded_);
  decodedLines_.push_back(0);
  for (size_t at = 1; at <= decoded_.size(); ++at) {
    if (positions.At(at).line == int(decodedLines_.size())) continue;
    // A line that a carriage return ended begins past the line feed with it.
    const bool crLf = decoded_[at - 1] == '\r' && at < decoded_.size() && decoded_[at] == '\n';
    decodedLines_.push_back(crLf ? at + 1 : at);
  }
}

TextPlace WrittenPlaces::Of(int line, int column) const {
  switch (kind_) {
    case Kind::Same: return {line, column};
    case Kind::First: return {1, 0};
    case Kind::Mapped: break;
  }
  if (pieces_.empty() || line < 1) return {1, 0};
  // The decoded byte the place stands at: its line's start, and a character for each column
  // after the first (a byte that continues a UTF-8 character begins none).
  size_t at = decodedLines_[std::min(size_t(line), decodedLines_.size()) - 1];
  for (int left = column - 1; left > 0 && at < decoded_.size();) {
    ++at;
    if (at == decoded_.size() || (static_cast<unsigned char>(decoded_[at]) & 0xC0) != 0x80) --left;
  }
  auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), at,
                                [](size_t offset, const Piece& p) { return offset < p.decoded; });
  if (piece != pieces_.begin()) --piece;
  if (column < 1) return {piece->line, 0};
  // The written line decoded again, a byte at a time: what gives the decoded byte begins just
  // past what gave the byte before it.
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(written_.get(), &size));
  GMimeEncoding decoder;
  g_mime_encoding_init_decode(&decoder, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
  size_t decoded = piece->decoded, start = piece->written;
  for (size_t i = piece->written; i < size && data[i] != '\n'; ++i) {
    char out[16];
    const size_t length = g_mime_encoding_step(&decoder, data + i, 1, out);
    if (length == 0) continue;
    if (decoded + length > at) break;
    decoded += length;
    start = i + 1;
  }
  const TextPosition place = TextPosition{}.After(std::string_view(data + piece->written, start - piece->written));
  return {piece->line, place.column};
}

std::string UnknownTransferEncoding(GMimePart* part) {
  const char* header = g_mime_object_get_header(GMIME_OBJECT(part), "Content-Transfer-Encoding");
  if (!header) return {};
  g_autofree char* label = g_strstrip(g_strdup(header));
  if (!*label || g_mime_content_encoding_from_string(label) != GMIME_CONTENT_ENCODING_DEFAULT) return {};
  return label;
}
