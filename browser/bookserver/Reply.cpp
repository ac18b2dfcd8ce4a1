/*
 * Builds the server's replies and looks after the GLib references they own: a builder puts the
 * reference it is given into a Reply, a move leaves null behind, and the destructor drops what
 * remains.
 */
#include "Reply.h"

Reply::Reply(Reply&& other) noexcept
    : kind(other.kind),
      contentType(std::move(other.contentType)),
      bytes(g_steal_pointer(&other.bytes)),
      stream(g_steal_pointer(&other.stream)),
      length(other.length),
      message(std::move(other.message)),
      forward(std::move(other.forward)) {}

Reply::~Reply() {
  g_clear_pointer(&bytes, g_bytes_unref);
  g_clear_object(&stream);
}

Reply BytesReply(GBytes* bytes, std::string contentType) {
  // The kind stays at its default, so it has to be set here.
  Reply reply;
  reply.kind = Reply::Kind::Content;
  reply.contentType = std::move(contentType);
  reply.bytes = bytes;
  return reply;
}

Reply StreamReply(GInputStream* stream, gint64 length, std::string contentType) {
  Reply reply;
  reply.kind = Reply::Kind::Content;
  reply.contentType = std::move(contentType);
  reply.stream = stream;
  reply.length = length;
  return reply;
}

Reply PageReply(const std::string& html) {
  return BytesReply(g_bytes_new(html.data(), html.size()), "text/html; charset=utf-8");
}

Reply FailureReply(std::string message) {
  // Failure is the default kind, so the message is enough.
  Reply reply;
  reply.message = std::move(message);
  return reply;
}

std::string WithCharset(const std::string& mimeType, const std::string& charset) {
  if (charset.empty()) return mimeType;
  // One other character, such as the space in "utf 8", drops the whole label.
  for (char c : charset)
    if (!g_ascii_isalnum(c) && c != '-' && c != '_' && c != '.' && c != ':') return mimeType;
  return mimeType + "; charset=" + charset;
}
