#pragma once
// What a kitob-file address of a book file comes to, decided before anything is read: the
// server replies from it, and the book's check predicts the same from it.

#include <string>

#include "BookFolders.h"

struct BookFile {
  enum class Verdict {
    Missing,               // no such file, by any of the spellings FindBookFile forgives
    Outside,               // it lies outside the folders the book may read
    Folder,                // a folder, not a page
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
};

// `file` is absolute, in the system's encoding; `document` when a page or a frame is asked
// for rather than something a page uses.
BookFile LookUpBookFile(const std::string& file, const BookFolders& folders, bool document);
