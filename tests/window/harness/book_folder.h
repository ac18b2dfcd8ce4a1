// A book laid out for one test: a copy of the executable with its own File folder beside it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "screen.h"

namespace window_test {

struct Page {
  std::string file_name;  // inside File; may name subfolders ("sub/bob.html")
  std::string html;
};

// A page of one solid colour; body_html is laid over it (links, text).
std::string OneColourPage(Rgb background, std::string_view body_html = "");
// A link covering the given area of the page, so a click there needs no text layout.
std::string LinkBlock(std::string_view target, Rect area);

class BookFolder {
 public:
  // folder_name, when given, is the name of the folder that holds the executable and File/.
  static BookFolder WithPages(const std::filesystem::path& executable, const std::vector<Page>& pages,
                              const std::string& folder_name = "");
  // File/ is a copy of an existing book folder, such as the sample book.
  static BookFolder WithCopyOf(const std::filesystem::path& executable,
                               const std::filesystem::path& file_folder);
  static BookFolder WithoutFileFolder(const std::filesystem::path& executable);
  // A book with no executable beside it, for the program to be started on by name. File is
  // named file_folder_name on disk, as a disc may spell it ("FILE"); the pages' names are as
  // written.
  static BookFolder Apart(const std::vector<Page>& pages, const std::string& folder_name = "",
                          const std::string& file_folder_name = "File");

  const std::filesystem::path& executable() const { return executable_; }  // empty for a book Apart
  const std::filesystem::path& folder() const { return folder_; }

 private:
  BookFolder(const std::filesystem::path& executable, const std::string& folder_name);
  void Write(const std::string& file_folder_name, const std::vector<Page>& pages) const;

  std::unique_ptr<TempFolder> temp_;
  std::filesystem::path folder_;
  std::filesystem::path executable_;
};

// Every file and folder under root, relative to it, sorted.
std::vector<std::string> EntriesUnder(const std::filesystem::path& root);

}  // namespace window_test
