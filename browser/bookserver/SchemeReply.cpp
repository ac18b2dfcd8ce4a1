#include "SchemeReply.h"

namespace {

// The book's pages may use the book's own files and inline code and data,
// and nothing from the network or elsewhere on the disk. Links are not
// fetches; where they lead is the web view wrapper's decision.
constexpr char kBookPolicy[] = "default-src kitob-file: data: blob: 'unsafe-inline' 'unsafe-eval'";

}  // namespace

bool AsksForDocument(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* accept = headers ? soup_message_headers_get_one(headers, "Accept") : nullptr;
  // The web view asks for documents, and only for them, with HTML first.
  return accept && g_str_has_prefix(accept, "text/html");
}

void Send(WebKitURISchemeRequest* request, Reply reply) {
  if (reply.kind == Reply::Kind::Failure) {
    g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, reply.message.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    return;
  }
  if (!reply.stream) {
    reply.length = gint64(g_bytes_get_size(reply.bytes));
    reply.stream = g_memory_input_stream_new_from_bytes(reply.bytes);
  }
  g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(reply.stream, reply.length);
  webkit_uri_scheme_response_set_content_type(response, reply.contentType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", kBookPolicy);
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
}
