#include "BookPages.h"

#include <glib.h>

#include "BookAddress.h"
#include "BookWalk.h"
#include "ConditionalComments.h"
#include "PageText.h"

namespace {

// The page's bytes in UTF-8, read in the charset the walk found for them as the view reads
// them; what cannot be read so is skipped, as the view shows a replacement for it.
std::string Decoded(std::string_view bytes, const std::string& charset) {
  if (charset.empty() || g_ascii_strcasecmp(charset.c_str(), "utf-8") == 0) {
    g_autofree char* valid = g_utf8_make_valid(bytes.data(), gssize(bytes.size()));
    return valid;
  }
  gsize written = 0;
  g_autofree char* text = g_convert_with_fallback(bytes.data(), gssize(bytes.size()), "UTF-8", charset.c_str(), "",
                                                  nullptr, &written, nullptr);
  if (text) return std::string(text, written);
  g_autofree char* valid = g_utf8_make_valid(bytes.data(), gssize(bytes.size()));
  return valid;
}

// A page without a title of its own is named by its file, as the reader knows it in the book.
std::string NameOf(const std::string& file, const std::string& files) {
  std::string name = file.compare(0, files.size(), files) == 0 ? file.substr(files.size()) : file;
  while (!name.empty() && name.front() == '/') name.erase(0, 1);
  g_autofree char* shown = g_filename_display_name(name.c_str());
  return shown;
}

// Each page the walk reads, as the reader sees it. The walk's own words of a page leave the
// old engine's conditional comments in and name no title, so the page's bytes are read again
// here, in the charset the walk found for them.
class PageReader : public BookReader {
 public:
  PageReader(const std::string& files, const std::function<void(BookPage)>& each) : files_(files), each_(each) {}

  void Page(const PageVisit& page) override {
    if (page.styleSheet || !page.error.empty()) return;
    ShownText shown = TextOfPage(ApplyConditionalComments(Decoded(page.bytes, page.charset.decodedAs)));
    std::string opens = FormatBookAddress({BookAddress::Kind::File, page.place.file, {}, {}, {}});
    if (!page.place.part.empty()) opens = AddressInArchive(page.place.file, page.place.part);
    if (opens.empty()) return;
    if (shown.title.empty()) shown.title = NameOf(page.place.file, files_);
    each_({std::move(opens), std::move(shown.title), std::move(shown.text)});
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
