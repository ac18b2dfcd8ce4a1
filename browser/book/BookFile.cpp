/*
 * Looks at a path with stat before opening it and at the descriptor with fstat afterwards, closing
 * it if it is no regular file. A non-regular file leaves Error() at 0, so callers check IsOpen()
 * too.
 */
#include "BookFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

BookFile::BookFile(const std::string& path) {
  if (stat(path.c_str(), &info_) != 0) {
    error_ = errno;
    return;
  }
  if (!S_ISREG(info_.st_mode)) return;
  // Should a pipe or a device take the file's place meanwhile, opening it does not wait.
  fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0 || fstat(fd_, &info_) != 0) error_ = errno;
  if (fd_ >= 0 && (error_ != 0 || !S_ISREG(info_.st_mode))) {
    close(fd_);
    fd_ = -1;
  }
}

BookFile::~BookFile() {
  if (fd_ >= 0) close(fd_);
}

std::string BookFile::Head(size_t size) const {
  std::string head(size, '\0');
  size_t got = 0;
  while (fd_ >= 0 && got < size) {
    // pread leaves the file offset alone, so a descriptor released later still reads from the
    // first byte.
    ssize_t n = pread(fd_, head.data() + got, size - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  head.resize(got);
  return head;
}

int BookFile::Release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}
