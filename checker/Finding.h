#pragma once
// One thing the check found in a book, and the whole report.

#include <string>
#include <vector>

enum class Severity { Error, Warning, Note };

struct Finding {
  Severity severity = Severity::Error;
  std::string code;    // a fixed name a build pipeline can match: "missing-target"
  std::string file;    // relative to the book's folder, in UTF-8: "File/Index.html"; "" for the book
  std::string part;    // in an archive, the part's location; "" otherwise
  int line = 0;        // in a page or style sheet, from 1; 0 where there is none
  std::string said;    // what is wrong, in Uzbek
  std::string detail;  // the technical detail, in English
};

struct Report {
  bool isBook = true;  // false: the folder is no book, and the one finding says why
  std::vector<Finding> findings;

  size_t Count(Severity severity) const;
};
