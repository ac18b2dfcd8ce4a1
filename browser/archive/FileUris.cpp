/*
 * Chooses the address a local file is opened at, by looking it up on disk and then checking
 * whether it is an archive.
 */
#include "FileUris.h"

#include <glib.h>

#include "ArchiveCache.h"
#include "ArchiveUrl.h"
#include "DiskLookup.h"
#include "GPtr.h"

namespace {

std::string ArchiveUri(const std::string& filename) {
  CachedArchive cached = OpenCachedArchive(filename);
  // An archive that cannot be opened, has no root, or whose root has no served address falls
  // through to the Entry address, so the caller still gets something to load.
  if (cached.archive && cached.archive->Root()) {
    std::string root = ServedUrlOf(filename, *cached.archive->Root());
    if (!root.empty()) return root;
  }
  return FormatArchiveUrl({ArchiveUrl::Kind::Entry, filename, {}, {}});
}

}  // namespace

std::string UriForFile(const std::string& filename) {
  std::string absolute = TakeString(g_canonicalize_filename(filename.c_str(), nullptr));
  std::optional<std::string> found = FindOnDisk(absolute);
  if (!found) return BookFileUri(absolute);
  if (IsWebArchiveFile(*found)) return ArchiveUri(*found);
  return BookFileUri(*found);
}

std::string DisplayBasename(const std::string& filename) {
  return TakeString(g_filename_display_basename(filename.c_str()));
}
