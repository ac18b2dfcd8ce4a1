#pragma once
// The folders the book's pages may read: those of the pages the program
// itself opened, and everything below them.

#include <string>
#include <vector>

class BookFolders {
 public:
  void Grant(const std::string& folder);
  // Whether the file or folder at `path` really lies in a granted folder:
  // symbolic links are followed, so a link inside the book that points out
  // of it is outside.
  bool Hold(const std::string& path) const;

 private:
  std::vector<std::string> folders_;  // real paths
};
