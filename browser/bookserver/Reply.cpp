#include "Reply.h"

Reply BytesReply(BytesPtr bytes, std::string contentType) {
  Reply reply;
  reply.kind = Reply::Kind::Content;
  reply.contentType = std::move(contentType);
  reply.bytes = std::move(bytes);
  return reply;
}

Reply StreamReply(GObjectPtr<GInputStream> stream, gint64 length, std::string contentType) {
  Reply reply;
  reply.kind = Reply::Kind::Content;
  reply.contentType = std::move(contentType);
  reply.stream = std::move(stream);
  reply.length = length;
  return reply;
}

Reply PageReply(const std::string& html) {
  return BytesReply(BytesPtr(g_bytes_new(html.data(), html.size())), "text/html; charset=utf-8");
}

Reply FailureReply(std::string message) {
  Reply reply;
  reply.message = std::move(message);
  return reply;
}

std::string ServableMimeType(const std::string& mimeType) {
  if (g_str_has_prefix(mimeType.c_str(), "multipart/") || g_str_has_prefix(mimeType.c_str(), "message/") ||
      mimeType == "application/x-mimearchive")
    return "text/plain";
  return mimeType;
}
