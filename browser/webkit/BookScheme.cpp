#include "BookScheme.h"

#include <optional>
#include <string>
#include <utility>

#include "BookServer.h"
#include "BookWorkers.h"
#include "PagePolicy.h"
#include "Reasons.h"

namespace {

// What the scheme answers from, for as long as the context has it.
struct Scheme {
  BookServer& server;
  std::string contentPolicy;
};

struct Request {
  BookServer server;  // a copy: the request may end after the program's server is gone
  std::string contentPolicy;
  std::string uri;
  bool document;
  std::optional<Reply> reply;
  WebKitURISchemeRequest* schemeRequest;  // ours to finish, until it is finished
  guint timer = 0;                        // how long the reader waits for the medium
};

// Whether the request is for a document (the whole view's or a frame's), as
// opposed to an image, style sheet, script or a script's own fetch.
bool AsksForDocument(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* accept = headers ? soup_message_headers_get_one(headers, "Accept") : nullptr;
  // The web view asks for documents, and only for them, with HTML first.
  return accept && g_str_has_prefix(accept, "text/html");
}

void Send(WebKitURISchemeRequest* request, Reply reply, const std::string& contentPolicy) {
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
  soup_message_headers_append(headers, "Content-Security-Policy", contentPolicy.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
}

void Finish(Request& request, Reply reply) {
  if (request.timer) g_source_remove(std::exchange(request.timer, 0));
  request.server.Served(request.uri, reply);
  Send(request.schemeRequest, std::move(reply), request.contentPolicy);
  g_clear_object(&request.schemeRequest);
}

// The medium holds the request: the reader is told so, and the worker's answer, should it
// ever come, goes nowhere.
gboolean GiveUpOnTheMedium(gpointer data) {
  auto* request = static_cast<Request*>(data);
  request->timer = 0;
  Reply silence;
  silence.message = messages::MediumDoesNotAnswer(request->server.NameInBook(request->uri), kMediumAnswersWithin);
  Finish(*request, std::move(silence));
  return G_SOURCE_REMOVE;
}

void AnswerOnWorker(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* request = static_cast<Request*>(data);
  request->reply.emplace(request->server.Answer(request->uri, request->document));
  g_task_return_boolean(task, TRUE);
}

// Back on the main loop, which WebKit's requests belong to.
void SendAnswer(GObject*, GAsyncResult* result, gpointer) {
  auto* request = static_cast<Request*>(g_task_get_task_data(G_TASK(result)));
  if (request->schemeRequest) Finish(*request, std::move(*request->reply));
}

void HandleRequest(WebKitURISchemeRequest* schemeRequest, gpointer data) {
  const auto* scheme = static_cast<const Scheme*>(data);
  auto* request = new Request{scheme->server,
                              scheme->contentPolicy,
                              webkit_uri_scheme_request_get_uri(schemeRequest),
                              AsksForDocument(schemeRequest),
                              std::nullopt,
                              WEBKIT_URI_SCHEME_REQUEST(g_object_ref(schemeRequest))};
  request->timer = g_timeout_add_seconds(kMediumAnswersWithin, GiveUpOnTheMedium, request);
  g_autoptr(GTask) task = g_task_new(nullptr, nullptr, SendAnswer, nullptr);
  g_task_set_task_data(task, request, [](gpointer data) { delete static_cast<Request*>(data); });
  RunOnBookWorker(task, AnswerOnWorker);
}

}  // namespace

void InstallBookScheme(WebKitWebContext* context, BookServer& server, const std::string& mediaOrigin) {
  webkit_web_context_register_uri_scheme(context, BookServer::Scheme(), HandleRequest,
                                         new Scheme{server, browser::BookContentPolicy(mediaOrigin)},
                                         [](gpointer scheme) { delete static_cast<Scheme*>(scheme); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure: the book's pages get what https pages get, as file:// pages do.
  // Not registered as local: the web view would then give every page an
  // origin of its own, and a page could no longer script its own frames.
  webkit_security_manager_register_uri_scheme_as_secure(security, BookServer::Scheme());
}
