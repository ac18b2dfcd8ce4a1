#pragma once
// Which of a folder's entries, and whether the folder itself, anyone opened or read since the
// watch began: a directory listed shows as the folder (or its entry) opened. Only opening and
// reading are seen; a stat or a realpath touches nothing a watch reports.
#include <string>
#include <vector>

class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder);  // throws std::runtime_error
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  ~FolderWatch();

  // What was opened or read since the last call: an entry's name, or "." for the folder itself;
  // each once, in the order first seen. The kernel queues an event as the call that causes it
  // returns, so whatever happened before this call is in it.
  std::vector<std::string> Touched();

 private:
  int inotify_ = -1;
};
