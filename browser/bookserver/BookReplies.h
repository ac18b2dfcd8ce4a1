#pragma once
// What each request for the book gets (see BookServer.h). Requests are
// answered on worker threads, since a book's file may keep its reader
// waiting; what they share is safe to use from any of them.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "BookAddress.h"
#include "BookFile.h"
#include "BookFolders.h"
#include "OpenArchives.h"
#include "Reply.h"

class BookReplies {
 public:
  BookFolders& Folders() { return folders_; }

  // Any thread.
  Reply Answer(std::string_view uri, bool document);
  MediaFile OpenMedia(std::string_view uri);
  // BookServer::AddressOf, for a canonical file name.
  std::string AddressOf(const std::string& file);

  // The name on disk a request found for the canonical file name `asked`, when one has.
  std::optional<std::string> FoundAs(const std::string& asked) const;

  // The main loop only: where the page served for `uri` leads on to.
  void NoteForward(const std::string& uri, std::string forward) { forwards_[uri] = std::move(forward); }
  std::string TakeForward(const std::string& uri);

 private:
  Reply FileReply(const std::string& file, bool document);
  Reply ArchiveReply(const BookAddress& address, bool document);
  Reply MissingPartReply(const WebArchive& archive, const BookAddress& address, bool document);
  Reply PartReply(const WebArchive& archive, const ArchivePart& part, const std::string& archiveFile);
  // A page's or style sheet's `text` with its references pointed into the archive; a page's
  // only in its markup.
  static std::string RewrittenForArchive(const WebArchive& archive, const ArchivePart& part,
                                         const std::string& archiveFile, std::string_view text, bool page);
  // Where a page the archive does not hold is looked for.
  static std::string TargetOutside(const WebArchive& archive, const BookAddress& address);

  // `asked` was found on disk as `found`.
  void NoteFound(const std::string& asked, const std::string& found);

  BookFolders folders_;
  OpenArchives archives_;
  mutable std::mutex foundLock_;
  std::map<std::string, std::string> found_;     // by the name asked for
  std::map<std::string, std::string> forwards_;  // by the URI that was served
};

// A page of ours that leads on to `address` at once.
Reply ForwardTo(const std::string& address);

// Why `file`, shown as `shown`, cannot be read as a page or an archive; "" when it can.
std::string Unreadable(const BookFile& file, const std::string& shown);
