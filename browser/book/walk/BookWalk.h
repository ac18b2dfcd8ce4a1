#pragma once
// Following a book from its four start pages through every page, style sheet, picture and
// archive part they reach, by the viewer's own rules, one at a time from a list of what is
// still to be read; each is told to a reader of the whole book as it is reached.

#include <sys/types.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "BookFolders.h"
#include "BookVisits.h"

class BookWalk {
 public:
  // `files` is the book's File folder, absolute, as spelt on disk.
  explicit BookWalk(std::string files);
  void Run(BookReader& reader);
  // The folders the viewer grants the book's pages: those the walk read within.
  const BookFolders& Folders() const { return folders_; }

 private:
  struct Work {
    enum class Kind { Page, StyleSheet, ArchivePage, ArchiveStyleSheet } kind;
    std::string file;
    size_t part = 0;
  };

  void VisitStartPage(const book::StartPage& page);
  // A book file a reference of `from` names, followed as the server follows it.
  void Reach(const std::string& file, const WrittenReference& reference, const Place& from);
  void ReachFile(const FoundFile& found, ReferenceVisit& visit);
  void Enqueue(Work work);
  // The path a file the walk reads was first reached by: through a link to a folder above
  // it, the book's folders lead round and round, each time under a longer path to the same
  // file, which is read once.
  const std::string& FirstReachedAs(const FoundFile& found);

  void ReadPage(const std::string& file);
  void ReadStyleSheet(const std::string& file);
  // `pointed`: the server pointed the file: references and drive paths of `reference`'s page at
  // the book (a page it reads whole; a style sheet's or a longer page's reach the view as written).
  void Follow(const WrittenReference& reference, const std::string& base, const Place& from, bool pointed);
  // Where a reference written as `value` in `page` leads, but for the book's lookup.
  struct Leading {
    enum class Kind { Away, BookFile, LocalFile } kind = Kind::Away;
    std::string file;  // BookFile, LocalFile: the file it names
  };
  Leading LeadingOf(const std::string& value, const std::string& base, const std::string& page, bool pointed);

  const WebArchive* Archive(const std::string& file);
  void ReadArchivePage(const std::string& file, size_t part, bool styleSheet);
  // `underBase`: the page gave a <base href>, which `base` is.
  void FollowInArchive(const std::string& file, const WrittenReference& reference, const std::string& base,
                       const Place& from, bool underBase);

  std::string files_;
  BookFolders folders_;
  BookReader* reader_ = nullptr;
  std::deque<Work> work_;
  std::set<std::string> queued_;  // pages and style sheets, and archive parts as "file|index"
  // Files looked for and not found, as "D|path" (a page or a frame) or "R|path": a page that
  // names one missing picture a million times lists its folder once, not a million times.
  std::set<std::string> missing_;
  std::unordered_map<std::string, Leading> leadings_;            // by page, base and value
  std::map<std::string, std::unique_ptr<WebArchive>> archives_;  // null when it could not be read
  std::map<std::pair<dev_t, ino_t>, std::string> firstReachedAs_;
};
