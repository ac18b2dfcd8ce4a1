#pragma once
// What a walk of the book reaches, told to whoever reads the whole book: the book's check
// turns these visits into findings, a search of the whole book reads each page's text from
// them. Every visit is told once, in the order the walk reaches it; what it points to is
// valid until the walk is gone.

#include <string>
#include <string_view>
#include <vector>

#include "BookFileLookup.h"
#include "BookLayout.h"
#include "Charsets.h"
#include "PageScan.h"
#include "WebArchive.h"

struct Place {
  std::string file{};  // absolute, as spelt on disk
  std::string part{};  // in an archive, the part's location; "" otherwise
  int line = 0;        // in a page or style sheet, from 1; 0 where there is none
  int column = 0;      // with a line, in characters of that line, from 1
};

// A page or a style sheet, read as the view reads it: a book file, or an archive's part.
struct PageVisit {
  Place place;
  bool styleSheet = false;
  std::string error{};       // why it could not be read (the system's words); the rest is empty then
  // As stored; of a page longer than the viewer reads whole (PageReading.h), its beginning,
  // which its charset is found from.
  std::string_view bytes{};
  PageCharset charset{};     // a page's: what the view decodes it as, and what it declares
  std::string text{};        // a page's words as the reader reads them, in UTF-8, paragraphs apart
  std::string title{};       // a page's <title> as the window would name it; "" when it has none
  std::vector<std::string> anchors{};  // a page's: what a link's "#fragment" can scroll to
};

// A web archive opened by the viewer's own reader.
struct ArchiveVisit {
  std::string file{};
  const WebArchive* archive = nullptr;  // null when it could not be read
  ArchiveError error = ArchiveError::None;
  std::string detail{};               // with `error`, as WebArchive::Opened has it
  const ArchivePart* root = nullptr;  // the part the archive is shown as; null when it has none
};

// A reference followed to where the viewer takes it.
struct ReferenceVisit {
  enum class Leads {
    Away,          // out of the book: a link gets our page that says so, anything else is not fetched
    OutsideFile,   // to `target`, a book file outside File, which nothing reads
    BookFile,      // to a book file, looked up as the server looks it up (`found`)
    ArchivePart,   // to `part` of the archive `target`
    NotInArchive,  // to what the archive `target` lacks, asked for at `url`
  };
  Place from;
  const WrittenReference& reference;
  Leads leads = Leads::Away;
  std::string target{};
  // BookFile: the file as asked for, how it was found and what it came to. `spelling` is of
  // the first look: a page named with "\" is looked up again at its own address.
  std::string asked{};
  FoundFile::Spelling spelling = FoundFile::Spelling::AsWritten;
  const FoundFile* found = nullptr;
  // BookFile's File and ArchivePart: the type it is served as, and whether the walk reads it
  // next, as a page or a style sheet.
  std::string mimeType{};
  bool read = false;
  // BookFile's File asked for as a page or a frame: what it plainly holds instead of one
  // (HeldInsteadOfAPage), which the viewer shows a page of ours about; "" otherwise.
  std::string heldInstead{};
  const ArchivePart* part = nullptr;
  std::string url{};  // NotInArchive
};

class BookReader {
 public:
  virtual ~BookReader() = default;
  // A start page the toolbar opens is not there, at `asked`.
  virtual void StartPageMissing(const book::StartPage& page, const std::string& asked) = 0;
  virtual void Page(const PageVisit& page) = 0;
  virtual void Archive(const ArchiveVisit& archive) = 0;
  virtual void Reference(const ReferenceVisit& reference) = 0;
  // Whether it reads a page's words (PageVisit::text); a long page's take memory.
  virtual bool ReadsWords() const { return true; }
};
