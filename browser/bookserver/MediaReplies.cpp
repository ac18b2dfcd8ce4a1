// The book's sounds and films, for the engine's player.

#include "BookFileLookup.h"
#include "BookReplies.h"
#include "FileTypes.h"

namespace {

// What the player is told a sound or film is: its type without parameters.
std::string MediaTypeOf(const std::string& contentType) { return contentType.substr(0, contentType.find(';')); }

}  // namespace

MediaFile BookReplies::OpenMedia(std::string_view uri) {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address) return MediaFile(MediaFile::Refusal::Missing);
  if (address->kind != BookAddress::Kind::File) {
    // An archive's part is in memory once the archive is indexed; the checks are the archive's own.
    g_autofree char* archive = g_canonicalize_filename(address->file.c_str(), nullptr);
    if (!folders_.Hold(archive)) return MediaFile(MediaFile::Refusal::Outside);
    Reply part = ArchiveReply(*address, false);
    if (part.kind != Reply::Kind::Content || !part.bytes) return MediaFile(MediaFile::Refusal::Missing);
    std::string type = MediaTypeOf(part.contentType);
    if (!IsMediaMimeType(type)) return MediaFile(MediaFile::Refusal::NotMedia);
    return MediaFile(g_steal_pointer(&part.bytes), std::move(type));
  }
  FoundFile found = LookUpBookFile(address->file, folders_, false);
  switch (found.verdict) {
    case FoundFile::Verdict::Missing: return MediaFile(MediaFile::Refusal::Missing);
    case FoundFile::Verdict::Outside: return MediaFile(MediaFile::Refusal::Outside);
    case FoundFile::Verdict::Unreadable: return MediaFile(MediaFile::Refusal::Unreadable);
    case FoundFile::Verdict::ShownAtItsOwnAddress:
    case FoundFile::Verdict::Archive:
    case FoundFile::Verdict::ArchiveAsResource: return MediaFile(MediaFile::Refusal::NotMedia);
    case FoundFile::Verdict::File: break;
  }
  std::string type = ServedMimeType(found.path, found.head);
  if (!IsMediaMimeType(type)) return MediaFile(MediaFile::Refusal::NotMedia);
  const gint64 size = found.opened->Info().st_size;
  return MediaFile(found.opened->Release(), size, std::move(type));
}
