#pragma once
// One thing the check found in a book, and the whole report.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CheckMessages.h"

enum class Severity { Error, Warning, Note };

// Where in the book a finding is.
struct FindingPlace {
  std::string file;  // relative to the book's folder, in UTF-8: "File/Index.html"; "" for the book
  std::string part;  // in an archive, the part's location; "" otherwise
  int line = 0;      // in a page or style sheet, from 1; 0 where there is none
  int column = 0;    // with a line, in characters of the line as written, from 1
};

struct Finding {
  Severity severity = Severity::Error;
  std::string code;  // a fixed name a build pipeline can match: "missing-target"
  std::string file;  // the first place it was found
  std::string part;
  int line = 0;
  int column = 0;
  std::string said;       // what is wrong and what to do, in Uzbek
  std::string detail;     // the technical detail, in English
  std::string reference;  // the reference as written, where a reference is at fault
  std::string target;     // the file it was looked for as, relative to the book
  std::string outcome;    // what the reader meets, in English: "this picture will show broken"
  // Every place the same finding was made, the first included, up to kMostPlaces of them; a
  // page that names one missing picture a million times is one finding to fix, not a million.
  std::vector<FindingPlace> places;
  size_t count = 1;  // the places it was made at, those not listed too
};

// More places of one finding than a publisher goes through, and than a report should hold
// in memory for a page of millions of links.
inline constexpr size_t kMostPlaces = 1000;

struct Report {
  bool isBook = true;  // false: the folder is no book, and the one finding says why
  std::vector<Finding> findings;

  // Adds a finding, or another place to the same finding made before.
  void Add(Severity severity, const std::string& code, const FindingPlace& place, const Said& said);
  // File by file, as a publisher goes through them; nothing is added after.
  void SortByPlace();
  size_t Count(Severity severity) const;
  // Leaves out what is less grave than `least`; errors always stay, so the exit status holds.
  void KeepFrom(Severity least);

 private:
  // Within one file: a finding that does not name its file ("nothing leads here") is not the
  // same finding in another.
  using Key = std::tuple<Severity, std::string, std::string, std::string, std::string, std::string>;
  std::map<Key, size_t> alike_;  // what makes findings the same, and where the first is
};
