#pragma once
// A folder of its own for each test, removed with everything in it afterwards.

#include <string>
#include <string_view>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Writes `content` to `relativePath` (folders are made as needed) and
  // returns the file's full path.
  std::string Write(const std::string& relativePath, std::string_view content) const;

 private:
  std::string path_;
};
