/*
 * Sorts custom-scheme requests into documents and the rest, and finishes them with a stream,
 * bytes, a page or an error. ReplyWithPage goes through ReplyWithBytes, which wraps its bytes in a
 * memory stream. Each reply function finishes the request, so call just one per request.
 */
#include "SchemeReply.h"

#include "GPtr.h"

bool AsksForDocument(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* accept = headers ? soup_message_headers_get_one(headers, "Accept") : nullptr;
  // The web view asks for documents, and only for them, with HTML first.
  return accept && g_str_has_prefix(accept, "text/html");
}

// Compares case-sensitively, so pass lower case: "multipart/related" becomes "text/plain",
// "image/png" comes back unchanged.
std::string ServableMimeType(const std::string& mimeType) {
  if (g_str_has_prefix(mimeType.c_str(), "multipart/") || g_str_has_prefix(mimeType.c_str(), "message/") ||
      mimeType == "application/x-mimearchive")
    return "text/plain";
  return mimeType;
}

// A length of -1 means it is unknown. The caller keeps its own reference to the stream.
void ReplyWithStream(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length,
                     const std::string& contentType) {
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream, length));
  webkit_uri_scheme_response_set_content_type(response.get(), contentType.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void ReplyWithBytes(WebKitURISchemeRequest* request, GBytes* bytes, const std::string& contentType,
                    SoupMessageHeaders* headers) {
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), gint64(g_bytes_get_size(bytes))));
  webkit_uri_scheme_response_set_content_type(response.get(), contentType.c_str());
  if (headers) webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void ReplyWithPage(WebKitURISchemeRequest* request, const std::string& html) {
  // Copies the text, since the web view may read it after `html` is gone.
  BytesPtr bytes(g_bytes_new(html.data(), html.size()));
  ReplyWithBytes(request, bytes.get(), "text/html; charset=utf-8", nullptr);
}

void ReplyNotFound(WebKitURISchemeRequest* request, const std::string& message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
  // Finishing does not take the error over, so it is freed here.
  g_error_free(error);
}
