#pragma once
// A book's file, opened for reading without ever waiting on it: only a
// regular file is opened at all, so a named pipe, a socket or a device is
// told apart and never read.

#include <sys/stat.h>

#include <string>

class BookFile {
 public:
  explicit BookFile(const std::string& path);
  ~BookFile();
  BookFile(const BookFile&) = delete;
  BookFile& operator=(const BookFile&) = delete;

  // The system's error number when the file could not be looked at or opened; 0 otherwise.
  int Error() const { return error_; }
  // What the file is (valid when there is no error).
  const struct stat& Info() const { return info_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Up to `size` bytes from the start of an open file.
  std::string Head(size_t size) const;
  // The open file's descriptor, which the caller takes over.
  int Release();

 private:
  int fd_ = -1;
  int error_ = 0;
  struct stat info_ {};
};
