#include "BookServer.h"

#include "DiskLookup.h"
#include "Messages.h"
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

void BookServer::HandleRequest(WebKitURISchemeRequest* request, gpointer server) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto* self = static_cast<BookServer*>(server);
  Reply reply = self->Answer(uri, AsksForDocument(request));
  if (!reply.forward.empty()) self->forwards_[uri] = reply.forward;
  Send(request, std::move(reply));
}

std::string BookServer::TakeForward(const std::string& uri) {
  auto found = forwards_.find(uri);
  if (found == forwards_.end()) return {};
  std::string forward = std::move(found->second);
  forwards_.erase(found);
  return forward;
}

void BookServer::GrantFolder(const std::string& folder) { folders_.Grant(folder); }

std::string BookServer::AddressOf(const std::string& file) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  std::string found = FindBookFile(absolute).value_or(absolute);
  if (IsWebArchiveFile(found)) {
    OpenedArchive opened = archives_.Open(found);
    if (opened.archive && opened.archive->Root()) {
      std::string root = PartAddress(found, *opened.archive->Root());
      if (!root.empty()) return root;
    }
  }
  return FormatBookAddress({BookAddress::Kind::File, found, {}, {}, {}});
}

std::optional<std::string> BookServer::FileAt(const std::string& uri) const {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address || address->kind != BookAddress::Kind::File) return {};
  g_autofree char* absolute = g_canonicalize_filename(address->file.c_str(), nullptr);
  std::optional<std::string> found = FindOnDisk(absolute);
  if (!found || !folders_.Hold(*found) || !g_file_test(found->c_str(), G_FILE_TEST_IS_REGULAR)) return {};
  return found;
}

Reply BookServer::ForwardTo(const std::string& address) {
  std::optional<BookAddress> target = ParseBookAddress(address);
  Reply reply = PageReply(messages::OpeningPage(address, target ? DisplayBasename(target->file) : address));
  reply.forward = address;
  return reply;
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
  return DisplayBasename(FindBookFile(absolute).value_or(absolute));
}

Reply BookServer::Answer(std::string_view uri, bool document) {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address) return FailureReply(messages::NotAnAddress());
  if (address->kind == BookAddress::Kind::File) return FileReply(address->file, document);
  return ArchiveReply(*address, document);
}
