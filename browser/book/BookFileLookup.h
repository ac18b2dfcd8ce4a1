#pragma once
// What a kitob-file address of a book file comes to, decided as a request for it decides:
// the server replies from it, and the book's check predicts the same from it. Nothing but a
// regular file is opened, and of that only its first bytes are read.

#include <memory>
#include <string>

#include "BookFile.h"
#include "BookFolders.h"

// Enough of a file for telling its type by its bytes.
inline constexpr size_t kSniffedSize = 4096;

struct FoundFile {
  enum class Verdict {
    Missing,               // no such file, by any of the spellings FindBookFile forgives
    Outside,               // it lies outside the folders the book may read
    Unreadable,            // a folder, a special file, or one that cannot be opened (see `opened`)
    ShownAtItsOwnAddress,  // a page named with "\": the view is sent on to its address with "/"
    ArchiveAsResource,     // a web archive asked for inside a page
    Archive,               // a web archive, shown through the archive reader
    File,                  // any other file, served as it is
  };
  // How the name was found: as written, or only by what FindBookFile forgives, which other
  // readers do not.
  enum class Spelling { AsWritten, LetterCase, Backslashes, Windows1251 };
  Verdict verdict = Verdict::Missing;
  std::string path;  // absolute, as spelt on disk; the asked path when Missing
  Spelling spelling = Spelling::AsWritten;
  std::unique_ptr<BookFile> opened;  // from Unreadable on
  std::string head;                  // Archive and File: the file's first bytes
};

// `file` is absolute, in the system's encoding; `document` when a page or a frame is asked
// for rather than something a page uses.
FoundFile LookUpBookFile(const std::string& file, const BookFolders& folders, bool document);
