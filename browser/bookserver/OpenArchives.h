#pragma once
// Archives stay open (read and indexed) for as long as the book is shown,
// so that each of a page's many requests does not parse the file again. A
// file that changed on disk is opened afresh. Only files IsWebArchive()
// accepts are opened: an address can name any file, and no other file is
// read through it. Safe to use from any thread.

#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "BookFile.h"
#include "WebArchive.h"

struct OpenedArchive {
  std::shared_ptr<const WebArchive> archive;  // null when it could not be opened
  ArchiveError error = ArchiveError::None;
  std::string detail;
};

class OpenArchives {
 public:
  // The archive `file` holds, which is open on the regular file `filename`.
  OpenedArchive Open(const std::string& filename, BookFile& file);
  // The archive at `filename` when it is open already and unchanged; null
  // otherwise. The file is only looked at, and an archive being opened is
  // not waited for.
  std::shared_ptr<const WebArchive> AlreadyOpen(const std::string& filename);

 private:
  std::shared_ptr<const WebArchive> Unchanged(const std::string& filename, const struct stat& info);
  // Held by whoever indexes the archive at `filename`, for as long as it reads.
  std::shared_ptr<std::mutex> OpeningOf(const std::string& filename);

  struct Entry {
    dev_t device;
    ino_t inode;
    off_t size;
    struct timespec modified;
    std::shared_ptr<const WebArchive> archive;
  };
  std::mutex lock_;  // over open_ and opening_, held for nothing longer
  std::map<std::string, Entry> open_;
  // An archive is indexed by one request at a time, so that a page's many
  // requests for it index it once; a medium that holds one archive's read
  // holds none of the others.
  std::map<std::string, std::weak_ptr<std::mutex>> opening_;
};
