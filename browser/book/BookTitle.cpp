#include "BookTitle.h"

#include <gio/gio.h>

#include <optional>

#include "BookFile.h"
#include "BookWorkers.h"
#include "Charset.h"
#include "DiskLookup.h"
#include "HtmlText.h"
#include "HtmlTokens.h"

namespace book {

namespace {

// A page's <title> sits in its head; a page that keeps it further down is not worth reading whole.
constexpr size_t kHeadBytes = 64 * 1024;
// Characters: more than a title bar or a taskbar entry shows.
constexpr glong kLongestTitle = 120;

std::optional<std::string> StartPageHead(const BookLayout& layout) {
  std::optional<std::string> page = FindOnDisk(layout.files + "/" + kStartPages[0].name);
  if (!page) return std::nullopt;
  const BookFile file(*page);
  if (!file.IsOpen()) return std::nullopt;
  return file.Head(kHeadBytes);
}

// The words of the page's first <title>, as written; "" when it has none.
std::string FirstTitle(std::string_view page) {
  struct Titles : HtmlTokenReader {
    void Tag(const HtmlTag& tag) override { inTitle = !tag.endTag && tag.name == "title"; }
    void Text(HtmlText kind, std::string_view text, size_t, TextPosition) override {
      if (kind == HtmlText::Content && inTitle && !found) title = text;
      found = found || (kind == HtmlText::Content && inTitle);
    }
    bool inTitle = false, found = false;
    std::string_view title;
  } titles;
  ReadHtmlTokens(page, titles);
  return std::string(titles.title);
}

// The title as a title bar shows it: white space run together, trimmed, cut short.
std::string Tidied(const char* text) {
  g_auto(GStrv) words = g_strsplit_set(text, " \t\r\n\f", -1);
  std::string tidy;
  for (char** word = words; *word; ++word)
    if (**word) tidy += (tidy.empty() ? "" : " ") + std::string(*word);
  if (g_utf8_strlen(tidy.c_str(), -1) <= kLongestTitle) return tidy;
  const char* cut = g_utf8_offset_to_pointer(tidy.c_str(), kLongestTitle - 1);
  return tidy.substr(0, cut - tidy.c_str()) + "\u2026";
}

std::string TitleOf(const std::string& html) {
  // The page is read in the charset the viewer shows it in.
  const std::string page = AsUtf8(html, CharsetReadIn(html, "text/html"));
  return Tidied(DecodedHtml(FirstTitle(page), false).c_str());
}

}  // namespace

std::string FolderTitle(const BookLayout& layout) {
  g_autofree char* name = g_filename_display_basename(layout.folder.c_str());
  return name;
}

std::string BookTitle(const BookLayout& layout) {
  std::optional<std::string> head = StartPageHead(layout);
  std::string title = head ? TitleOf(*head) : std::string();
  return title.empty() ? FolderTitle(layout) : title;
}

namespace {

struct TitleRead {
  BookLayout layout;
  std::function<void(const std::string&)> read;
  std::string title;
};

void ReadInThread(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* work = static_cast<TitleRead*>(data);
  work->title = BookTitle(work->layout);
  g_task_return_boolean(task, TRUE);
}

void HandOver(GObject*, GAsyncResult* result, gpointer) {
  auto* work = static_cast<TitleRead*>(g_task_get_task_data(G_TASK(result)));
  work->read(work->title);
}

}  // namespace

void ReadBookTitle(const BookLayout& layout, std::function<void(const std::string&)> read) {
  g_autoptr(GTask) task = g_task_new(nullptr, nullptr, HandOver, nullptr);
  g_task_set_task_data(task, new TitleRead{layout, std::move(read), {}},
                       [](gpointer data) { delete static_cast<TitleRead*>(data); });
  RunOnBookWorker(task, ReadInThread);
}

}  // namespace book
