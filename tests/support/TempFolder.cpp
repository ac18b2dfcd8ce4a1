/*
 * Makes, fills and removes scratch folders for tests; failures to create or write are thrown,
 * while cleanup stays silent.
 */
#include "TempFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TempFolder::TempFolder(std::string_view purpose) {
  std::string pattern = std::filesystem::temp_directory_path() / ("kitob-" + std::string(purpose) + "-XXXXXX");
  // mkdtemp overwrites the X's in place, so pattern must be writable and afterwards holds the real
  // path.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temp folder " + pattern + ": " + std::strerror(errno));
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& relativePath, std::string_view content) const {
  const std::filesystem::path file = std::filesystem::path(path_) / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Flushing brings out write errors that buffering would hide until the stream closes; a file
  // that did not open also fails here.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
  return file;
}

void CreatePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0) {
    throw std::runtime_error("cannot create folder " + path + ": " + std::strerror(errno));
  }
}
