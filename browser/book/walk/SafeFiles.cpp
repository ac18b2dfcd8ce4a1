/*
 * Tells what kind of thing a path names and reads regular files in pieces of up to 1 MiB. The kind
 * comes from stat alone, while a read opens the path first and then judges the open descriptor.
 * The overload that fills a string is built on the one that hands out pieces.
 */
#include "SafeFiles.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

std::string SpecialKind(unsigned mode) {
  if (S_ISFIFO(mode)) return "FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "device";
  if (S_ISSOCK(mode)) return "socket";
  return {};
}

FileKind KindOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return FileKind::Missing;
  if (S_ISREG(info.st_mode)) return FileKind::Regular;
  if (S_ISDIR(info.st_mode)) return FileKind::Folder;
  return FileKind::Special;
}

bool ReadRegularFile(const std::string& path, const std::function<bool(std::string_view)>& piece, std::string& why) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; fstat then checks the
  // very file that was opened, whatever the path named earlier.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = g_strerror(errno);
    return false;
  }
  struct stat info;
  bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!regular) why = "not a regular file";
  std::vector<char> chunk(1 << 20);
  for (ssize_t got; regular && (got = read(fd, chunk.data(), chunk.size())) != 0;) {
    if (got < 0) {
      why = g_strerror(errno);
      regular = false;
      break;
    }
    // Stopping here leaves `regular` true, so a caller that has had enough still gets success.
    if (!piece(std::string_view(chunk.data(), size_t(got)))) break;
  }
  close(fd);
  return regular;
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& why) {
  // After a failed read `bytes` may hold the pieces that came before the error.
  bytes.clear();
  return ReadRegularFile(
      path,
      [&](std::string_view piece) {
        bytes.append(piece);
        return true;
      },
      why);
}
