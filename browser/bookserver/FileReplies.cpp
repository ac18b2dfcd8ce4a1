// The book's ordinary files.

#include <gio/gunixinputstream.h>

#include "BookReplies.h"
#include "Messages.h"

namespace {

// Enough of a file for telling its type by its bytes.
constexpr size_t kSniffedSize = 4096;

Reply ReadFile(BookFile& file, const std::string& name, const std::string& head) {
  g_autofree char* contentType = g_content_type_guess(name.c_str(), reinterpret_cast<const guchar*>(head.data()),
                                                      MIN(head.size(), kSniffedSize), nullptr);
  g_autofree char* mimeType = contentType ? g_content_type_get_mime_type(contentType) : nullptr;
  gint64 size = file.Info().st_size;
  return StreamReply(g_unix_input_stream_new(file.Release(), TRUE), size,
                     ServableMimeType(mimeType && *mimeType ? mimeType : "application/octet-stream"));
}

}  // namespace

Reply BookReplies::FileReply(const std::string& file, bool document) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  std::string shown = DisplayName(absolute);
  std::optional<std::string> found = folders_.Find(absolute);
  if (!found) return FailureReply(messages::FileNotFound(shown));
  if (!folders_.Hold(*found)) return FailureReply(messages::OutsideTheBook(shown));
  BookFile opened(*found);
  if (std::string problem = Unreadable(opened, shown); !problem.empty()) return FailureReply(problem);

  // Only a document could be an archive the web view would read itself, so
  // only a document request is worth reading the file's headers for.
  std::string head = opened.Head(document ? kArchiveHeadSize : kSniffedSize);
  if (document ? IsWebArchive(*found, head) : HasWebArchiveName(*found)) {
    if (!document) return FailureReply(messages::ArchiveIsNotAResource(shown));
    return ArchiveReply({BookAddress::Kind::File, *found, {}, {}, {}}, document);
  }
  return ReadFile(opened, *found, head);
}
