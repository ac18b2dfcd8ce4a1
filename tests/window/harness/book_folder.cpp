/*
 * Lays out a test's book on disk inside a temporary folder that the BookFolder owns, and builds
 * the simple pages and link blocks to fill it. The constructor makes the book's folder and copies
 * in the executable, if one is given; the static functions then add the file folder, written page
 * by page or copied whole, and return the book by value.
 */
#include "book_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace window_test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Flushing pushes the buffered bytes out, so a failed open and a failed write both show here;
  // the stream's destructor would swallow the error.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::string OneColourPage(Rgb background, std::string_view body_html) {
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>\n"
       << "<body style=\"margin:0;background:" << background << "\">" << body_html
       << "</body></html>\n";
  return page.str();
}

std::string LinkBlock(std::string_view target, Rect area) {
  std::ostringstream link;
  // The target goes in unescaped, so it must already be fit for a quoted attribute.
  link << "<a href=\"" << target << "\" style=\"position:absolute;display:block;left:" << area.x
       << "px;top:" << area.y << "px;width:" << area.width << "px;height:" << area.height
       << "px\"></a>";
  return link.str();
}

// Members are initialised in the order the class declares them, and each path here is built from
// the one before, so temp_ must stay first. A folder_name of "CDROM" puts the program in CDROM
// under the temporary folder; an empty one puts it directly there.
BookFolder::BookFolder(const fs::path& executable, const std::string& folder_name)
    : temp_(std::make_unique<TempFolder>("book")),
      folder_(folder_name.empty() ? fs::path(temp_->Path()) : fs::path(temp_->Path()) / folder_name),
      executable_(folder_ / executable.filename()) {
  fs::create_directories(folder_);
  // Joining the folder with an empty file name still gives a non-empty path, so it has to be
  // cleared.
  if (executable.empty())
    executable_.clear();
  else
    fs::copy_file(executable, executable_);
}

void BookFolder::Write(const std::string& file_folder_name, const std::vector<Page>& pages) const {
  const fs::path file_folder = folder_ / file_folder_name;
  fs::create_directory(file_folder);
  for (const Page& page : pages) {
    fs::create_directories((file_folder / page.file_name).parent_path());
    WriteFile(file_folder / page.file_name, page.html);
  }
}

BookFolder BookFolder::WithPages(const fs::path& executable, const std::vector<Page>& pages,
                                 const std::string& folder_name) {
  BookFolder book(executable, folder_name);
  book.Write("File", pages);
  return book;
}

BookFolder BookFolder::Apart(const std::vector<Page>& pages, const std::string& folder_name,
                             const std::string& file_folder_name) {
  BookFolder book({}, folder_name);
  book.Write(file_folder_name, pages);
  return book;
}

BookFolder BookFolder::WithCopyOf(const fs::path& executable, const fs::path& file_folder) {
  BookFolder book(executable, "");
  // The target does not exist yet, so the copy creates it and the source's contents land directly
  // inside.
  fs::copy(file_folder, book.folder() / "File", fs::copy_options::recursive);
  return book;
}

BookFolder BookFolder::WithoutFileFolder(const fs::path& executable) { return BookFolder(executable, ""); }

std::vector<std::string> EntriesUnder(const fs::path& root) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    entries.push_back(fs::relative(entry.path(), root).string());
  }
  // Directory iteration has no fixed order; sorting lets a test compare the list with a literal
  // one.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace window_test
