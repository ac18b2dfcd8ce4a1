/*
 * Makes uniquely named temp folders that go when their holder does, and folders open to their
 * owner alone.
 */
#include "temp_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace window_test {

TempFolder::TempFolder(std::string_view purpose) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("kitob-" + std::string(purpose) + "-XXXXXX"));
  // mkdtemp replaces the six X's in the string itself, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temp folder " + pattern + ": " +
                             std::strerror(errno));
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Errors go here because a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void CreatePrivateFolder(const std::filesystem::path& path) {
  // A folder that exists already is an error too.
  if (mkdir(path.c_str(), 0700) != 0) {
    throw std::runtime_error("cannot create folder " + path.string() + ": " + std::strerror(errno));
  }
}

}  // namespace window_test
