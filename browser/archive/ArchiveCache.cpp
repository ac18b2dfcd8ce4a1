/*
 * Keeps opened archives in a map by file name and hands out shared pointers to them. Each call
 * looks at the file's state on disk first and reuses the entry only if that is unchanged;
 * otherwise the file is opened anew. A failure at any step drops the entry.
 */
#include "ArchiveCache.h"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>

namespace {

struct Entry {
  dev_t device;
  ino_t inode;
  off_t size;
  struct timespec modified;
  std::shared_ptr<const WebArchive> archive;
};

bool SameFile(const Entry& entry, const struct stat& info) {
  return entry.device == info.st_dev && entry.inode == info.st_ino && entry.size == info.st_size &&
         entry.modified.tv_sec == info.st_mtim.tv_sec && entry.modified.tv_nsec == info.st_mtim.tv_nsec;
}

}  // namespace

CachedArchive OpenCachedArchive(const std::string& filename) {
  // Only the main loop serves requests, so one map without a lock will do.
  static std::map<std::string, Entry> open;
  struct stat info;
  // Read before the file is opened: if it changes in between, the entry holds the older state and
  // the next call opens it again.
  if (stat(filename.c_str(), &info) != 0) {
    open.erase(filename);
    return {nullptr, ArchiveError::CannotRead, g_strerror(errno)};
  }
  auto found = open.find(filename);
  if (found != open.end() && SameFile(found->second, info)) return {found->second.archive, ArchiveError::None, {}};

  if (!IsWebArchiveFile(filename)) {
    open.erase(filename);
    return {nullptr, ArchiveError::NotAnArchive, {}};
  }
  WebArchive::Opened opened = WebArchive::Open(filename);
  if (!opened.archive) {
    open.erase(filename);
    return {nullptr, opened.error, opened.detail};
  }
  // Shared, so a caller still using the old archive keeps it alive when its entry is replaced.
  std::shared_ptr<const WebArchive> archive(std::move(opened.archive));
  open[filename] = Entry{info.st_dev, info.st_ino, info.st_size, info.st_mtim, archive};
  return {archive, ArchiveError::None, {}};
}
