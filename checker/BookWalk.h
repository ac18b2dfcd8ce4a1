#pragma once
// Following a book from its four start pages through every page, style sheet, picture and
// archive part they reach, one at a time from a list of what is still to be read.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "BookFileLookup.h"
#include "BookFolders.h"
#include "BookLayout.h"
#include "Charsets.h"
#include "CheckMessages.h"
#include "Finding.h"
#include "PageScan.h"
#include "WebArchive.h"

class BookWalk {
 public:
  // `book` holds `files`, the File folder; both absolute, as spelt on disk.
  BookWalk(std::string book, std::string files);
  Report Run();

 private:
  struct Place {
    Place(std::string file, std::string part = {}, int line = 0)
        : file(std::move(file)), part(std::move(part)), line(line) {}
    std::string file;  // absolute
    std::string part;  // an archive's part location
    int line;
  };
  struct Work {
    enum class Kind { Page, StyleSheet, ArchivePage, ArchiveStyleSheet } kind;
    std::string file;
    size_t part = 0;
  };
  struct OpenArchive {
    std::unique_ptr<WebArchive> archive;  // null when it could not be opened
    std::set<size_t> used;
  };

  void Add(Severity severity, const char* code, const Place& place, const Said& said);
  std::string Shown(const std::string& file) const;  // relative to the book, in UTF-8

  void CheckStartPage(const book::StartPage& page);
  // A book file a reference of `from` names, followed as the server follows it.
  void Reach(const std::string& file, const WrittenReference& reference, const Place& from);
  void WarnOfSpelling(const FoundFile& found, const std::string& asked, const std::string& written, const Place& from);
  void Unreadable(const FoundFile& found, const std::string& written, const Place& from);
  void ReachFile(const FoundFile& found, const WrittenReference& reference, const Place& from);
  void Enqueue(Work work);

  void CheckPage(const std::string& file);
  void CheckStyleSheet(const std::string& file);
  // `inPage`: `reference` is a page's, not a style sheet's.
  void Follow(const WrittenReference& reference, const std::string& base, const Place& from, bool inPage);
  PageCharset CheckCharset(std::string_view bytes, const std::string& label, const Place& place);

  OpenArchive& Archive(const std::string& file);
  void Open(const std::string& file, OpenArchive& opened);
  void CheckArchivePage(const std::string& file, size_t part, bool styleSheet);
  void FollowInArchive(const std::string& file, const WrittenReference& reference, const std::string& base,
                       const Place& from);
  void CheckUnusedParts();

  void CheckTree(const std::string& folder);
  void CheckEntry(const std::string& path, const std::string& name, unsigned mode);
  void CheckUnreachable(const std::string& folder);

  std::string book_, files_;
  BookFolders folders_;
  Report report_;
  std::deque<Work> work_;
  std::set<std::string> queued_;      // pages and style sheets, and archive parts as "file|index"
  std::set<std::string> shownPages_;  // book files reached as pages or archives
  std::map<std::string, OpenArchive> archives_;
};
