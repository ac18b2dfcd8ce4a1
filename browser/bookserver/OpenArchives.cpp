/*
 * Keeps each indexed archive in memory by file name and hands it out again for as long as the
 * file's device, inode, size and modification time stay the same. `lock_` guards the maps and is
 * held only briefly; the slow indexing runs under a mutex of that file name's own, so other
 * archives need not wait for it.
 */
#include "OpenArchives.h"

#include <unistd.h>

OpenedArchive OpenArchives::Open(const std::string& filename, BookFile& file) {
  const struct stat& info = file.Info();
  if (auto archive = Unchanged(filename, info)) return {archive, ArchiveError::None, {}};
  const std::shared_ptr<std::mutex> opening = OpeningOf(filename);
  std::lock_guard<std::mutex> indexing(*opening);
  // Another thread may have indexed this archive while this one waited for the mutex.
  if (auto archive = Unchanged(filename, info)) return {archive, ArchiveError::None, {}};
  if (!IsWebArchive(filename, file.Head(kArchiveHeadSize))) return {nullptr, ArchiveError::NotAnArchive, {}};
  WebArchive::Opened opened = WebArchive::FromDescriptor(file.Release());
  if (!opened.archive) return {nullptr, opened.error, opened.detail};
  std::shared_ptr<const WebArchive> archive(std::move(opened.archive));
  std::lock_guard<std::mutex> locked(lock_);
  open_.insert_or_assign(filename, Entry{info.st_dev, info.st_ino, info.st_size, info.st_mtim, archive});
  return {archive, ArchiveError::None, {}};
}

// Never indexes: a file that cannot be examined, has changed or was not opened before gives null.
std::shared_ptr<const WebArchive> OpenArchives::AlreadyOpen(const std::string& filename) {
  struct stat info;
  if (stat(filename.c_str(), &info) != 0) return nullptr;
  return Unchanged(filename, info);
}

std::shared_ptr<const WebArchive> OpenArchives::Unchanged(const std::string& filename, const struct stat& info) {
  std::lock_guard<std::mutex> locked(lock_);
  auto found = open_.find(filename);
  if (found == open_.end()) return nullptr;
  const Entry& entry = found->second;
  if (entry.device == info.st_dev && entry.inode == info.st_ino && entry.size == info.st_size &&
      entry.modified.tv_sec == info.st_mtim.tv_sec && entry.modified.tv_nsec == info.st_mtim.tv_nsec)
    return entry.archive;
  // The stale entry goes, but whoever still holds the old archive keeps it alive through the
  // shared pointer.
  open_.erase(found);
  return nullptr;
}

std::shared_ptr<std::mutex> OpenArchives::OpeningOf(const std::string& filename) {
  std::lock_guard<std::mutex> locked(lock_);
  std::erase_if(opening_, [](const auto& entry) { return entry.second.expired(); });
  // Held weakly, so a mutex lasts only while some Open uses it; expired ones are swept out above
  // at the next call.
  std::weak_ptr<std::mutex>& held = opening_[filename];
  std::shared_ptr<std::mutex> opening = held.lock();
  if (!opening) held = opening = std::make_shared<std::mutex>();
  return opening;
}
