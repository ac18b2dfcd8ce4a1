#pragma once
// The book's check as a reader of the whole book: what the walk reaches, judged by the
// viewer's own rules, becomes findings; and File itself is looked through for what a
// medium would change or nothing reaches.

#include <map>
#include <set>
#include <string>

#include "BookFolders.h"
#include "BookVisits.h"
#include "CheckMessages.h"
#include "Finding.h"

class BookFindings : public BookReader {
 public:
  // `book` holds `files`, the File folder; both absolute, as spelt on disk.
  BookFindings(std::string book, std::string files);

  void StartPageMissing(const book::StartPage& page, const std::string& asked) override;
  void Page(const PageVisit& page) override;
  void Archive(const ArchiveVisit& archive) override;
  void Reference(const ReferenceVisit& reference) override;
  // The check finds nothing in a page's words.
  bool ReadsWords() const override { return false; }

  // After the walk, while what it read is still there; `folders` are those it read within.
  Report Finish(const BookFolders& folders);

 private:
  void Add(Severity severity, const char* code, const Place& place, const Said& said);
  std::string Shown(const std::string& file) const;  // relative to the book, in UTF-8

  void RepairFound(const ArchiveVisit& visit, const Repair& repair);
  static bool Reached(const ReferenceVisit& visit);
  void ReachedBookFile(const ReferenceVisit& visit);
  void WarnOfSpelling(const ReferenceVisit& visit);
  void Unreadable(const ReferenceVisit& visit);

  void AwaitAnchor(const ReferenceVisit& visit, const std::string& page, const std::string& part);
  void CheckAnchors();
  void CheckUnusedParts();
  void CheckTree(const std::string& folder);
  void CheckEntry(const std::string& path, const std::string& name, unsigned mode);
  void CheckUnreachable(const std::string& folder);

  std::string book_, files_;
  const BookFolders* folders_ = nullptr;
  Report report_;
  std::set<std::string> shownPages_;  // book files reached as pages or archives
  struct Parts {
    const WebArchive* archive;
    std::set<size_t> used;
    std::map<size_t, bool> endsEarly;  // of the pictures looked at: whether each is cut off
  };
  // Whether the picture that is part `index` ends before its own end marker.
  static bool EndsEarly(Parts& parts, size_t index);
  std::map<std::string, Parts> archives_;  // those with a page to show
  using PageKey = std::pair<std::string, std::string>;  // a book file, and in an archive its part
  std::map<PageKey, std::set<std::string>> anchors_;
  // Links to a place in a page, looked for once every page is read.
  struct ToAnchor {
    Place from;
    std::string written;
    std::string fragment;
    PageKey page;
  };
  std::vector<ToAnchor> toAnchors_;
};
