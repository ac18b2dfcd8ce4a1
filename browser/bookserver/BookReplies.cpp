/*
 * Takes requests for book addresses, passes each to the reply for a file or for an archive, and
 * keeps what later calls need: the names files were found under and the forwards waiting to be
 * taken. The name table is shared under a lock. A reply that should lead elsewhere is a page with
 * its forward address set.
 */
#include "BookReplies.h"

#include "OwnPages.h"
#include "Reasons.h"

namespace {

constexpr size_t kNamesKept = 4096;

}  // namespace

Reply BookReplies::Answer(std::string_view uri, bool document) {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address) return FailureReply(messages::NotAnAddress());
  if (address->kind == BookAddress::Kind::File) return FileReply(address->file, document);
  return ArchiveReply(*address, document);
}

// Gives the address to open for a file. A name that is not found is kept as asked, so the request
// for it can report the failure. For an archive already open this is its root part, which saves
// the forward.
std::string BookReplies::AddressOf(const std::string& file) {
  std::string found = folders_.Find(file).value_or(file);
  NoteFound(file, found);
  if (HasWebArchiveName(found) && folders_.Hold(found)) {
    // An archive not open yet is opened by the request for its file, which leads on to the root.
    std::shared_ptr<const WebArchive> archive = archives_.AlreadyOpen(found);
    std::string root = archive && archive->Root() ? PartAddress(found, *archive->Root()) : std::string();
    if (!root.empty()) return root;
  }
  return FormatBookAddress({BookAddress::Kind::File, found, {}, {}, {}});
}

Reply ForwardTo(const std::string& address) {
  std::optional<BookAddress> target = ParseBookAddress(address);
  Reply reply = PageReply(messages::OpeningPage(address, target ? DisplayBasename(target->file) : address));
  reply.forward = address;
  return reply;
}

// A full table is emptied whole, so a name noted earlier may be forgotten and callers of FoundAs
// must accept no answer.
void BookReplies::NoteFound(const std::string& asked, const std::string& found) {
  std::lock_guard<std::mutex> locked(foundLock_);
  // A book has a bounded number of files, but a page's script may ask for any name.
  if (found_.size() >= kNamesKept) found_.clear();
  found_.insert_or_assign(asked, found);
}

std::optional<std::string> BookReplies::FoundAs(const std::string& asked) const {
  std::lock_guard<std::mutex> locked(foundLock_);
  auto name = found_.find(asked);
  if (name == found_.end()) return std::nullopt;
  // Returned as a copy, which stays valid after the lock is released and the table changes.
  return name->second;
}

// A forward is given out once: taking it removes it, and a second call for the same address
// returns "".
std::string BookReplies::TakeForward(const std::string& uri) {
  auto found = forwards_.find(uri);
  if (found == forwards_.end()) return {};
  std::string forward = std::move(found->second);
  forwards_.erase(found);
  return forward;
}

// An empty result means the file can be read. The error is tested first, since after a failure the
// status may hold nothing to judge by; a folder is told apart before other things that were not
// opened.
std::string Unreadable(const BookFile& file, const std::string& shown) {
  if (file.Error() != 0) return messages::CannotRead(shown, g_strerror(file.Error()));
  if (S_ISDIR(file.Info().st_mode)) return messages::FolderIsNotAPage(shown);
  if (!file.IsOpen()) return messages::NotARegularFile(shown, file.Info().st_mode);
  return {};
}
