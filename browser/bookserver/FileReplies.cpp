// The book's ordinary files.

#include "BookFileLookup.h"
#include "BookServer.h"
#include "Messages.h"

namespace {

Reply ReadFile(const std::string& file, const std::string& shown) {
  g_autoptr(GFile) handle = g_file_new_for_path(file.c_str());
  g_autoptr(GError) error = nullptr;
  g_autoptr(GFileInfo) info =
      g_file_query_info(handle, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
                        G_FILE_QUERY_INFO_NONE, nullptr, &error);
  g_autoptr(GFileInputStream) stream = info ? g_file_read(handle, nullptr, &error) : nullptr;
  if (!stream) return FailureReply(messages::CannotRead(shown, error->message));
  const char* contentType = g_file_info_get_content_type(info);
  g_autofree char* mimeType = contentType ? g_content_type_get_mime_type(contentType) : nullptr;
  return StreamReply(G_INPUT_STREAM(g_steal_pointer(&stream)), g_file_info_get_size(info),
                     ServableMimeType(mimeType && *mimeType ? mimeType : "application/octet-stream"));
}

}  // namespace

Reply BookServer::FileReply(const std::string& file, bool document) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  std::string shown = DisplayName(absolute);
  BookFile found = LookUpBookFile(absolute, folders_, document);
  switch (found.verdict) {
    case BookFile::Verdict::Missing: return FailureReply(messages::FileNotFound(shown));
    case BookFile::Verdict::Outside: return FailureReply(messages::OutsideTheBook(shown));
    case BookFile::Verdict::Folder: return FailureReply(messages::FolderIsNotAPage(shown));
    case BookFile::Verdict::ArchiveAsResource: return FailureReply(messages::ArchiveIsNotAResource(shown));
    case BookFile::Verdict::Archive: return ArchiveReply({BookAddress::Kind::File, found.path, {}, {}, {}}, document);
    case BookFile::Verdict::File: break;
  }
  return ReadFile(found.path, shown);
}
