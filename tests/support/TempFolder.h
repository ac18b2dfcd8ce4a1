#pragma once
// A fresh folder under the system's temp folder, removed with everything in it at the end:
// for a test's files, a program's home, a book laid out for one run.
#include <string>
#include <string_view>

class TempFolder {
 public:
  // The folder's name starts kitob-<purpose>-, so a leftover one tells whose it was.
  explicit TempFolder(std::string_view purpose = "test");  // throws std::runtime_error
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& Path() const { return path_; }
  // Writes content to relativePath, making its folders as needed; returns the file's full
  // path. Throws std::runtime_error when it cannot.
  std::string Write(const std::string& relativePath, std::string_view content) const;

 private:
  std::string path_;
};

// Makes the folder with owner-only access, as XDG_RUNTIME_DIR must be; throws std::runtime_error.
void CreatePrivateFolder(const std::string& path);
