#include "BookServer.h"

#include <optional>

#include "Reasons.h"
#include "SchemeReply.h"
#include "UrlKey.h"

void BookServer::Install(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kBookScheme, HandleRequest, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure: the book's pages get what https pages get, as file:// pages do.
  // Not registered as local: the web view would then give every page an
  // origin of its own, and a page could no longer script its own frames.
  webkit_security_manager_register_uri_scheme_as_secure(security, kBookScheme);
}

namespace {

struct Request {
  std::shared_ptr<BookReplies> replies;
  std::string uri;
  bool document;
  std::optional<Reply> reply;
};

void AnswerOnWorker(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* request = static_cast<Request*>(data);
  request->reply.emplace(request->replies->Answer(request->uri, request->document));
  g_task_return_boolean(task, TRUE);
}

// Back on the main loop, which WebKit's requests belong to.
void SendAnswer(GObject*, GAsyncResult* result, gpointer schemeRequest) {
  auto* request = static_cast<Request*>(g_task_get_task_data(G_TASK(result)));
  Reply& reply = *request->reply;
  if (!reply.forward.empty()) request->replies->NoteForward(request->uri, reply.forward);
  Send(WEBKIT_URI_SCHEME_REQUEST(schemeRequest), std::move(reply));
  g_object_unref(schemeRequest);
}

}  // namespace

BookServer::BookServer() : replies_(std::make_shared<BookReplies>()) {}

void BookServer::HandleRequest(WebKitURISchemeRequest* schemeRequest, gpointer server) {
  auto* request =
      new Request{static_cast<BookServer*>(server)->replies_, webkit_uri_scheme_request_get_uri(schemeRequest),
                  AsksForDocument(schemeRequest), std::nullopt};
  g_autoptr(GTask) task = g_task_new(nullptr, nullptr, SendAnswer, g_object_ref(schemeRequest));
  g_task_set_task_data(task, request, [](gpointer data) { delete static_cast<Request*>(data); });
  g_task_run_in_thread(task, AnswerOnWorker);
}

std::string BookServer::TakeForward(const std::string& uri) { return replies_->TakeForward(uri); }

void BookServer::GrantFolder(const std::string& folder) { replies_->Folders().Grant(folder); }

bool BookServer::Holds(const std::string& path) const { return replies_->Folders().Hold(path); }

std::string BookServer::AddressOf(const std::string& file) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  return replies_->AddressOf(absolute);
}

std::optional<std::string> BookServer::FileAt(const std::string& uri) const {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address || address->kind != BookAddress::Kind::File) return {};
  g_autofree char* absolute = g_canonicalize_filename(address->file.c_str(), nullptr);
  // Looked up without opening the file: this runs on the window's thread. Other spellings
  // of a page's name were already led on to its own address by the request.
  std::optional<std::string> found = replies_->Folders().Find(absolute);
  if (!found || !replies_->Folders().Hold(*found) || !g_file_test(found->c_str(), G_FILE_TEST_IS_REGULAR)) return {};
  return found;
}

std::string BookServer::LocationName(const std::string& uri) const {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  std::string file;
  if (address) {
    file = address->file;
  } else if (SchemeOf(uri) == "file") {
    g_autofree char* local = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    if (local) file = local;
  }
  if (file.empty()) return uri;
  if (address && address->kind != BookAddress::Kind::File) return DisplayBasename(file);
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  return DisplayBasename(replies_->Folders().Find(absolute).value_or(absolute));
}

Reply BookServer::Answer(std::string_view uri, bool document) { return replies_->Answer(uri, document); }
