#pragma once
// The addresses the web view is given for archive parts and for the book's
// own files.
//
// An archive part is served at
//     kitob-archive://<token>/<path of the part's original URL>
// where the token (hex, so any file name and origin fit in a host name)
// holds the archive's file name and what came before the path in the part's
// original URL ("http://example.com", "file://", "thismessage:"). Keeping the
// original path lets the web view itself resolve relative and root-relative
// references and in-page anchors exactly as they were meant, and gives every
// original site inside every archive an origin of its own.
//
// Book files are served at kitob-file:///<absolute path>, like file:// URLs,
// so that relative references between them stay ordinary.

#include <optional>
#include <string>
#include <string_view>

#include "WebArchive.h"

inline constexpr char kArchiveScheme[] = "kitob-archive";
inline constexpr char kBookFileScheme[] = "kitob-file";

struct ArchiveUrl {
  enum class Kind {
    Entry,      // the archive as a whole: its root page, or what is wrong with it
    Part,       // origin + path name a part by its location
    ContentId,  // path is "/" + the escaped Content-ID of a part without a location
    Outside,    // origin + path: an absolute reference that no part answers to
  };
  Kind kind = Kind::Entry;
  std::string archivePath;  // the archive's file name on disk
  std::string origin;       // Part and Outside only
  std::string path;         // starts with "/"; path and query, no fragment
};

std::string FormatArchiveUrl(const ArchiveUrl& url);
// Nothing when `uri` is not a kitob-archive URL this program made.
std::optional<ArchiveUrl> ParseArchiveUrl(std::string_view uri);

// The URL a Part or Outside address stands for, e.g. "http://example.com/a.png".
inline std::string OriginalUrl(const ArchiveUrl& url) {
  return url.origin + url.path;
}

// Where the web view finds `part` of the archive `archivePath`; "" when the
// part has neither a hierarchical location nor a Content-ID.
std::string ServedUrlOf(const std::string& archivePath, const ArchivePart& part);

std::string BookFileUri(const std::string& filename);
// The file name a kitob-file URI stands for; nothing for other URIs.
std::optional<std::string> BookFilePath(std::string_view uri);
