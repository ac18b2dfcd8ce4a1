/*
 * Hands out pieces of a sound or film, either from a descriptor it owns or from a block of bytes
 * in memory. Read serves both kinds by offset, and the destructor releases whichever is held.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "BookServer.h"

MediaFile::MediaFile(int fd, gint64 size, std::string contentType)
    : fd_(fd), size_(size), contentType_(std::move(contentType)) {}

MediaFile::MediaFile(GBytes* bytes, std::string contentType)
    : bytes_(bytes), size_(gint64(g_bytes_get_size(bytes))), contentType_(std::move(contentType)) {}

// The source is left with -1 and null, so its destructor does not close or release what now
// belongs here.
MediaFile::MediaFile(MediaFile&& other) noexcept
    : refusal_(other.refusal_),
      fd_(std::exchange(other.fd_, -1)),
      bytes_(g_steal_pointer(&other.bytes_)),
      size_(other.size_),
      contentType_(std::move(other.contentType_)) {}

MediaFile::~MediaFile() {
  if (fd_ >= 0) close(fd_);
  g_clear_pointer(&bytes_, g_bytes_unref);
}

GBytes* MediaFile::Read(gint64 offset, gsize length, GError** error) const {
  if (offset >= size_) return g_bytes_new(nullptr, 0);
  // Cut to what remains: with a size of 1000, 200 bytes asked for at 900 become 100.
  length = gsize(std::min<gint64>(gint64(length), size_ - offset));
  if (bytes_) return g_bytes_new_from_bytes(bytes_, gsize(offset), length);
  auto* buffer = static_cast<char*>(g_malloc(length));
  gsize got = 0;
  // Read, not mapped: a medium that fails mid-film is an error here, never a signal.
  while (got < length) {
    ssize_t n = pread(fd_, buffer + got, length - got, off_t(offset + gint64(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before g_free, which might change errno.
      const int failure = errno;
      g_free(buffer);
      g_set_error_literal(error, G_IO_ERROR, g_io_error_from_errno(failure), g_strerror(failure));
      return nullptr;
    }
    // The file has become shorter since it was opened.
    if (n == 0) break;
    got += gsize(n);
  }
  // A shortened file still gives the bytes that were read; only a read that got none is an error.
  if (got == 0) {
    g_free(buffer);
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_FAILED, "the file ended early");
    return nullptr;
  }
  return g_bytes_new_take(buffer, got);
}
