#pragma once
// Archives stay open (mapped and indexed) for as long as the book is shown,
// so that each of a page's many requests does not parse the file again. A
// file that changed on disk is opened afresh. Only files IsWebArchiveFile()
// accepts are opened: an address can name any file, and no other file is
// read through it.

#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>

#include "WebArchive.h"

struct OpenedArchive {
  std::shared_ptr<const WebArchive> archive;  // null when it could not be opened
  ArchiveError error = ArchiveError::None;
  std::string detail;
};

class OpenArchives {
 public:
  OpenedArchive Open(const std::string& filename);

 private:
  struct Entry {
    dev_t device;
    ino_t inode;
    off_t size;
    struct timespec modified;
    std::shared_ptr<const WebArchive> archive;
  };
  // Only the main loop serves requests, so the map needs no lock.
  std::map<std::string, Entry> open_;
};
