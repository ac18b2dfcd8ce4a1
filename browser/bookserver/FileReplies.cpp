// The book's ordinary files.

#include "BookServer.h"
#include "DiskLookup.h"
#include "GPtr.h"
#include "Messages.h"

namespace {

Reply ReadFile(const std::string& file, const std::string& shown) {
  GObjectPtr<GFile> handle(g_file_new_for_path(file.c_str()));
  GError* error = nullptr;
  GObjectPtr<GFileInfo> info(
      g_file_query_info(handle.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
                        G_FILE_QUERY_INFO_NONE, nullptr, &error));
  GObjectPtr<GFileInputStream> stream(info ? g_file_read(handle.get(), nullptr, &error) : nullptr);
  if (!stream) {
    std::string problem = messages::CannotRead(shown, error->message);
    g_error_free(error);
    return FailureReply(problem);
  }
  const char* contentType = g_file_info_get_content_type(info.get());
  std::string mimeType = contentType ? TakeString(g_content_type_get_mime_type(contentType)) : std::string();
  if (mimeType.empty()) mimeType = "application/octet-stream";
  return StreamReply(GObjectPtr<GInputStream>(G_INPUT_STREAM(stream.release())), g_file_info_get_size(info.get()),
                     ServableMimeType(mimeType));
}

}  // namespace

Reply BookServer::FileReply(const std::string& file, bool document) {
  std::string absolute = TakeString(g_canonicalize_filename(file.c_str(), nullptr));
  std::string shown = DisplayName(absolute);
  std::optional<std::string> found = FindOnDisk(absolute);
  if (!found) return FailureReply(messages::FileNotFound(shown));
  if (!folders_.Hold(*found)) return FailureReply(messages::OutsideTheBook(shown));
  if (g_file_test(found->c_str(), G_FILE_TEST_IS_DIR)) return FailureReply(messages::FolderIsNotAPage(shown));

  // Only a document could be an archive the web view would read itself, so
  // only a document request is worth reading the file's headers for.
  if (document ? IsWebArchiveFile(*found) : HasWebArchiveName(*found)) {
    if (!document) return FailureReply(messages::ArchiveIsNotAResource(shown));
    return ArchiveReply({BookAddress::Kind::File, *found, {}, {}, {}}, document);
  }
  return ReadFile(*found, shown);
}
