#pragma once
// The folders the book's pages may read: those of the pages the program
// itself opened, and everything below them. Safe to use from any thread.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

class BookFolders {
 public:
  void Grant(const std::string& folder);
  // Whether the file or folder at `path` really lies in a granted folder:
  // symbolic links are followed, so a link inside the book that points out
  // of it is outside. Nothing at `path` is opened.
  bool Hold(const std::string& path) const;
  // How a reader is shown `path` (absolute, whether it exists or not): by
  // its path from the folder that holds the granted folder it lies in
  // ("File/sub/bob3.html"), or by its name alone when it lies in none; in
  // UTF-8. Never the whole path on this machine, which tells a reader
  // nothing of the book.
  std::string NameInBook(const std::string& path) const;
  // FindBookFile() that lists no folder but those within a granted one: a
  // granted folder's own name is matched ignoring case against its name as
  // granted, and any other name inside it only, never in the folders around
  // it, whatever an address climbs to.
  std::optional<std::string> Find(const std::string& path) const;

 private:
  mutable std::mutex lock_;
  std::vector<std::string> folders_;  // real paths
  std::vector<std::string> granted_;  // as granted
};
