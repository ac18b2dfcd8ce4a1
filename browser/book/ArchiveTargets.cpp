#include "ArchiveTargets.h"

#include <glib.h>

#include <vector>

#include "BookLinks.h"
#include "FilePath.h"
#include "UrlKey.h"

namespace {

// The path's folder and file names, without the empty parts around and between its "/".
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments = browser::SplitPath(path);
  std::erase(segments, "");
  return segments;
}

// `target` written relative to the folder `base` (both paths from "/").
std::string RelativePath(const std::string& base, const std::string& target) {
  std::vector<std::string> from = Segments(base.substr(0, base.rfind('/') + 1));
  std::vector<std::string> to = Segments(target);
  size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string relative;
  for (size_t i = common; i < from.size(); ++i) relative += "../";
  for (size_t i = common; i < to.size(); ++i) relative += to[i] + (i + 1 < to.size() ? "/" : "");
  return relative;
}

std::optional<BookAddress> AddressFor(const std::string& archiveFile, const std::string& url, BookAddress::Kind kind) {
  return ParseBookAddress(AddressInArchive(archiveFile, url, kind));
}

}  // namespace

ArchiveTarget ArchiveReferenceTarget(const WebArchive& archive, const std::string& archiveFile,
                                     const Reference& reference) {
  // As its maker wrote it first: a relative location is kept as written, and what the page
  // wrote the same way means that part wherever the page stood.
  const ArchivePart* found = reference.written.empty() ? nullptr : archive.FindAsWritten(reference.written);
  if (!found) found = archive.FindByLocation(reference.url);
  if (found) return {ArchiveTarget::Kind::Part, found, {}};
  if (SchemeOf(reference.url) == "cid") return {};
  // What the page itself named on its maker's disk through File, as a URL, a drive path or
  // under its <base>, is the book's own file there, as in the book's own pages (BookLinks.h).
  // A name relative to the part's own location keeps to the archive's rules below.
  if (reference.absolute || reference.base || reference.underBase)
    if (std::string own = MakersFileInTheBook(reference.url, archiveFile); !own.empty())
      return {ArchiveTarget::Kind::BookFile, nullptr, {}, std::move(own)};
  if (reference.link) {
    std::optional<BookAddress> missing = AddressFor(archiveFile, reference.url, BookAddress::Kind::Part);
    return missing ? ArchiveTarget{ArchiveTarget::Kind::Link, nullptr, *missing} : ArchiveTarget{};
  }
  // What the page uses and the archive lacks is missing: it is never taken from the disk.
  std::optional<BookAddress> missing =
      AddressFor(archiveFile, reference.url, reference.absolute ? BookAddress::Kind::Outside : BookAddress::Kind::Part);
  return missing ? ArchiveTarget{ArchiveTarget::Kind::MissingPart, nullptr, *missing} : ArchiveTarget{};
}

// A link the archive does not hold that its pages wrote as an absolute URL goes to its own
// address, except that local files are opened the way the program opens them. One written
// relatively means a file beside the archive, as it was beside the page when the archive
// was saved: the root page's folder stands for the archive's folder.
OutsideTarget OutsideOfArchive(const WebArchive& archive, const BookAddress& address) {
  std::string original = OriginalUrl(address);
  if (address.kind == BookAddress::Kind::Outside) {
    if (SchemeOf(original) != "file") return {{}, original};
    g_autofree char* file = g_filename_from_uri(original.c_str(), nullptr, nullptr);
    return file && *file ? OutsideTarget{file, original} : OutsideTarget{{}, original};
  }
  std::optional<OriginAndPath> root;
  if (archive.Root()) root = SplitAtPath(archive.Root()->location);
  std::string base = root && root->origin == address.origin ? root->path.substr(0, root->path.find('?')) : "/";
  std::string relative = RelativePath(base, address.path.substr(0, address.path.find('?')));
  g_autofree char* unescaped = g_uri_unescape_string(relative.c_str(), "/");
  g_autofree char* folder = g_path_get_dirname(address.file.c_str());
  g_autofree char* file = g_canonicalize_filename(unescaped && *unescaped ? unescaped : relative.c_str(), folder);
  return {file, original};
}
