#include "OpenArchives.h"

#include <glib.h>

#include <cerrno>

OpenedArchive OpenArchives::Open(const std::string& filename) {
  struct stat info;
  if (stat(filename.c_str(), &info) != 0) {
    open_.erase(filename);
    return {nullptr, ArchiveError::CannotRead, g_strerror(errno)};
  }
  auto found = open_.find(filename);
  if (found != open_.end()) {
    const Entry& entry = found->second;
    if (entry.device == info.st_dev && entry.inode == info.st_ino && entry.size == info.st_size &&
        entry.modified.tv_sec == info.st_mtim.tv_sec && entry.modified.tv_nsec == info.st_mtim.tv_nsec)
      return {entry.archive, ArchiveError::None, {}};
  }
  open_.erase(filename);
  if (!IsWebArchiveFile(filename)) return {nullptr, ArchiveError::NotAnArchive, {}};
  WebArchive::Opened opened = WebArchive::Open(filename);
  if (!opened.archive) return {nullptr, opened.error, opened.detail};
  std::shared_ptr<const WebArchive> archive(std::move(opened.archive));
  open_.emplace(filename, Entry{info.st_dev, info.st_ino, info.st_size, info.st_mtim, archive});
  return {archive, ArchiveError::None, {}};
}
