#include "BookUris.h"

#include "ArchiveScheme.h"
#include "ArchiveUrl.h"
#include "BookFileScheme.h"
#include "DiskLookup.h"
#include "FileUris.h"
#include "GPtr.h"
#include "UrlKey.h"

void InstallBookHandlers(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kArchiveScheme, HandleArchiveRequest, nullptr, nullptr);
  webkit_web_context_register_uri_scheme(context, kBookFileScheme, HandleBookFileRequest, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure: the book's pages get what https pages get, as file:// pages do.
  // Not registered as local: the web view would then give every page an
  // origin of its own, and a page could no longer script its own frames.
  for (const char* scheme : {kArchiveScheme, kBookFileScheme})
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
}

std::string UriForPath(const std::string& utf8Path) {
  std::string filename = TakeString(g_filename_from_utf8(utf8Path.c_str(), -1, nullptr, nullptr, nullptr));
  if (filename.empty()) filename = utf8Path;
  AddBookFolder(TakeString(g_path_get_dirname(filename.c_str())));
  return UriForFile(filename);
}

std::string LocationNameForUri(const std::string& uri) {
  if (std::optional<ArchiveUrl> url = ParseArchiveUrl(uri)) return DisplayBasename(url->archivePath);
  std::optional<std::string> filename = BookFilePath(uri);
  if (!filename && SchemeOf(uri) == "file") {
    std::string fromFileUri = TakeString(g_filename_from_uri(uri.c_str(), nullptr, nullptr));
    if (!fromFileUri.empty()) filename = fromFileUri;
  }
  if (!filename) return uri;
  std::string absolute = TakeString(g_canonicalize_filename(filename->c_str(), nullptr));
  return DisplayBasename(FindOnDisk(absolute).value_or(absolute));
}
