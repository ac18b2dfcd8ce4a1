/*
 * Answers requests for the book's own files and refuses the rest. AddBookFolder fills a
 * process-wide set of folders; HandleBookFileRequest turns an address into an absolute path, finds
 * it on disk and checks it against that set, so a folder must be added before its files are asked
 * for. Ordinary files are streamed, while an archive asked for as a document gets a page made with
 * its UriForFile address.
 */
#include "BookFileScheme.h"

#include "ArchiveUrl.h"
#include "DiskLookup.h"
#include "FileUris.h"
#include "GPtr.h"
#include "Messages.h"
#include "SchemeReply.h"

#include <set>

namespace {

std::set<std::string>& BookFolders() {
  static std::set<std::string> folders;
  return folders;
}

// A folder matches only at a component boundary: "/books/a" takes in "/books/a/x.html" but not
// "/books/ab/x.html". The root "/" already ends in its separator, hence the other test. Entries
// must not be empty, because back() is called on them.
bool InBookFolder(const std::string& path) {
  for (const std::string& folder : BookFolders())
    if (path.compare(0, folder.size(), folder) == 0 && (folder.back() == '/' || path[folder.size()] == '/'))
      return true;
  return false;
}

}  // namespace

void AddBookFolder(const std::string& folder) {
  const std::string absolute = TakeString(g_canonicalize_filename(folder.c_str(), nullptr));
  // Kept as spelt on disk, because InBookFolder compares letter for letter with the path
  // FindOnDisk gives the handler.
  BookFolders().insert(FindOnDisk(absolute).value_or(absolute));
}

void HandleBookFileRequest(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::optional<std::string> asked = BookFilePath(uri);
  if (!asked) return ReplyNotFound(request, messages::NotAnAddress(uri));
  std::string absolute = TakeString(g_canonicalize_filename(asked->c_str(), nullptr));
  std::string shown = TakeString(g_filename_display_name(absolute.c_str()));
  std::optional<std::string> found = FindOnDisk(absolute);
  if (!found) return ReplyNotFound(request, messages::FileNotFound(shown));
  // Tested once ".." is resolved: "/book/../x" has become "/x" by now and no longer matches
  // "/book".
  if (!InBookFolder(*found)) return ReplyNotFound(request, messages::OutsideTheBook(shown));
  if (g_file_test(found->c_str(), G_FILE_TEST_IS_DIR)) return ReplyNotFound(request, messages::FolderIsNotAPage(shown));

  // Only a document could be an archive the web view would read itself, so
  // only a document request is worth reading the file's headers for.
  if (AsksForDocument(request) ? IsWebArchiveFile(*found) : HasWebArchiveName(*found)) {
    if (!AsksForDocument(request)) return ReplyNotFound(request, messages::ArchiveIsNotAResource(shown));
    return ReplyWithPage(request, messages::OpeningPage(UriForFile(*found), DisplayBasename(*found)));
  }

  GObjectPtr<GFile> file(g_file_new_for_path(found->c_str()));
  GError* error = nullptr;
  GObjectPtr<GFileInfo> info(
      g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
                        G_FILE_QUERY_INFO_NONE, nullptr, &error));
  // The file is opened only if the query succeeded, so a null stream means exactly one of the two
  // calls has set error.
  GObjectPtr<GFileInputStream> stream(info ? g_file_read(file.get(), nullptr, &error) : nullptr);
  if (!stream) {
    std::string problem = messages::CannotRead(shown, error->message);
    g_error_free(error);
    return ReplyNotFound(request, problem);
  }
  const char* contentType = g_file_info_get_content_type(info.get());
  std::string mimeType = contentType ? TakeString(g_content_type_get_mime_type(contentType)) : std::string();
  if (mimeType.empty()) mimeType = "application/octet-stream";
  ReplyWithStream(request, G_INPUT_STREAM(stream.get()), g_file_info_get_size(info.get()), ServableMimeType(mimeType));
}
