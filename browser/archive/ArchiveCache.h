#pragma once
// Archives stay open (mapped and indexed) while the program runs, so that
// each of a page's many requests does not parse the file again. A file that
// changed on disk is opened afresh. Only files IsWebArchiveFile() accepts are
// opened: an address can name any file, and no other file is read through it.

#include <memory>
#include <string>

#include "WebArchive.h"

struct CachedArchive {
  std::shared_ptr<const WebArchive> archive;  // null when it could not be opened
  ArchiveError error = ArchiveError::None;
  std::string detail;
};

CachedArchive OpenCachedArchive(const std::string& filename);
