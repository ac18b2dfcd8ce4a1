#include "BookPages.h"

#include <glib.h>

#include "BookAddress.h"
#include "BookWalk.h"

namespace {

// A page without a title of its own is named by its file, as the reader knows it in the book.
std::string NameOf(const std::string& file, const std::string& files) {
  std::string name = file.compare(0, files.size(), files) == 0 ? file.substr(files.size()) : file;
  while (!name.empty() && name.front() == '/') name.erase(0, 1);
  g_autofree char* shown = g_filename_display_name(name.c_str());
  return shown;
}

// Each page the walk reads, in the words and title the walk read it with as the reader sees it.
class PageReader : public BookReader {
 public:
  PageReader(const std::string& files, const std::function<void(BookPage)>& each) : files_(files), each_(each) {}

  void Page(const PageVisit& page) override {
    if (page.styleSheet || !page.error.empty()) return;
    std::string opens = FormatBookAddress({BookAddress::Kind::File, page.place.file, {}, {}, {}});
    if (!page.place.part.empty()) opens = AddressInArchive(page.place.file, page.place.part);
    if (opens.empty()) return;
    each_({std::move(opens), page.title.empty() ? NameOf(page.place.file, files_) : page.title, page.text});
  }
  void StartPageMissing(const book::StartPage&, const std::string&) override {}
  void Archive(const ArchiveVisit&) override {}
  void Reference(const ReferenceVisit&) override {}

 private:
  const std::string& files_;
  const std::function<void(BookPage)>& each_;
};

}  // namespace

BookPagesWalk BookPagesOf(std::string files) {
  return [files = std::move(files)](const std::function<void(BookPage)>& each) {
    PageReader reader(files, each);
    BookWalk(files).Run(reader);
  };
}
