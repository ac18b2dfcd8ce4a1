#pragma once
// The addresses the web view is given for the book's files and for the parts
// of its web archives. All of them are kitob-file URLs without a host, so the
// whole book is one site to the web view, and one web process shows it:
//
//     kitob-file:///<file>                      a book file, or an archive as a whole
//     kitob-file:///<archive>/|u<hex>/<path>    the archive's part at <origin><path>
//     kitob-file:///<archive>/|o<hex>/<path>    the same, for a reference the archive's
//                                               own pages wrote as an absolute URL
//     kitob-file:///<archive>/|c/<id>           the archive's part with Content-ID <id>
//
// <file> and <archive> are absolute file names written as in file:// URLs;
// <hex> spells the part's original origin ("http://example.com", "file://",
// "thismessage:"). A file name's own "|" is always escaped, so a segment that
// starts with a bare "|" can only be ours. Below the marker the part's
// original path is kept, so relative references and #anchors resolve in the
// web view as they were written.

#include <optional>
#include <string>
#include <string_view>

#include "WebArchive.h"

inline constexpr char kBookScheme[] = "kitob-file";

struct BookAddress {
  enum class Kind {
    File,       // the file itself
    Part,       // origin + path name a part of the archive `file` by its location
    Outside,    // the same, written as an absolute URL: where the archive lacks it,
                // it leads to its own place rather than beside the archive
    ContentId,  // contentId names a part of the archive `file`
  };
  Kind kind = Kind::File;
  std::string file;       // absolute file name, in the system's encoding
  std::string origin;     // Part and Outside
  std::string path;       // Part and Outside: starts with "/"; path and query
  std::string contentId;  // ContentId only
};

std::string FormatBookAddress(const BookAddress& address);
// Nothing when `uri` is not a kitob-file address of the forms above. The
// fragment is dropped.
std::optional<BookAddress> ParseBookAddress(std::string_view uri);

// The URL a Part or Outside address stands for, e.g. "http://example.com/a.png".
inline std::string OriginalUrl(const BookAddress& address) { return address.origin + address.path; }

// Where the web view finds `part` of `archive`; "" when the part has neither
// a hierarchical location nor a Content-ID.
std::string PartAddress(const std::string& archive, const ArchivePart& part);
// The Part or Outside address of any absolute, hierarchical `url` in
// `archive`, whether the archive holds it or not; "" for other URLs.
std::string AddressInArchive(const std::string& archive, const std::string& url,
                             BookAddress::Kind kind = BookAddress::Kind::Part);

// The address `uri` stands for when it names a file on another machine or
// drive, as the book's maker had them — a file: URL with a host or a drive
// letter ("file:///C:/Kitob/File/bob.html"), the same handed to the web view
// as a kitob-file address, or a book address whose page named a network
// path ("\\\\server\\share\\bob.html" resolved against the page) — in the words
// its page wrote it in; "" for any other address.
std::string OtherMachinesAddress(std::string_view uri);
