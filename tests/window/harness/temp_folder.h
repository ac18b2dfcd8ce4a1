// A fresh folder under the system temp folder, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string_view>

namespace window_test {

class TempFolder {
 public:
  explicit TempFolder(std::string_view purpose);  // throws std::runtime_error
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Creates the folder with owner-only access, as XDG_RUNTIME_DIR must be.
void CreatePrivateFolder(const std::filesystem::path& path);

}  // namespace window_test
