#pragma once
// Where a reference in one of an archive's pages leads, as the server points it: into the
// archive, to a file beside it, or away. The server rewrites the page from it, and the
// book's check follows the same way.

#include <string>

#include "BookAddress.h"
#include "ReferenceRewriter.h"
#include "WebArchive.h"

struct ArchiveTarget {
  enum class Kind {
    Part,         // a part of the archive
    AsWritten,    // left as written: a cid: the archive lacks, or a URL with no path
    Link,         // a relative link the archive lacks: it leads out of the archive
    MissingPart,  // a part the archive lacks, asked for at `address`
    BookFile,     // the book's own file at `own`, which the page named on its maker's disk
  };
  Kind kind = Kind::AsWritten;
  const ArchivePart* part = nullptr;  // Part
  BookAddress address;                // Link and MissingPart
  std::string own{};                  // BookFile: its address, a folder's ending in "/"
};

ArchiveTarget ArchiveReferenceTarget(const WebArchive& archive, const std::string& archiveFile,
                                     const Reference& reference);

// Where a page that the archive does not hold, asked for at `address`, is looked for: a
// local file (absolute, not yet looked up), or else the URL itself.
struct OutsideTarget {
  std::string file;
  std::string url;
};
OutsideTarget OutsideOfArchive(const WebArchive& archive, const BookAddress& address);
