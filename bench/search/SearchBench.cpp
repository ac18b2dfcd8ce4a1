// How fast the whole book's search is on a book of a thousand chapters, half of them in Latin
// and half in Cyrillic Uzbek, and a 200 MB contents archive (its page and 5,000 pictures): how long the book's text
// takes to be ready after the first search, how long each keystroke's whole-book results take (every matching page, its
// count and three snippets), beside ripgrep's `rg -i -F` over the same text in a file, and what the text takes in
// memory beside the text itself. Nothing here passes or fails; it measures, and says where a figure is past its limit.

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BookPages.h"
#include "BookSearch.h"
#include "MimeText.h"
#include "TempFolder.h"

namespace {

constexpr int kChapters = 1000;
constexpr int kParagraphs = 24;  // about 8 KB of text a chapter
constexpr int kQueryRuns = 9;
constexpr int kArchivePictures = 5000;
constexpr int kArchivePictureBytes = 30 * 1024;  // 40 KB as Base64: 200 MB in all

// Words of an Uzbek textbook, in Latin with each way of writing the apostrophe, and in Cyrillic.
const char* const kLatinWords[] = {"oʻzbek",     "oʻzbekiston", "tarix",      "shahar", "suv",      "qishloq",
                                   "maktab",     "kitob",       "gʻalaba",    "fan",    "o'quvchi", "o‘qituvchi",
                                   "yer",        "osmon",       "tabiat",     "inson",  "jamiyat",  "davlat",
                                   "til",        "adabiyot",    "matematika", "fizika", "kimyo",    "biologiya",
                                   "geografiya", "xalq",        "madaniyat",  "san'at", "ilm",      "bilim"};
const char* const kCyrillicWords[] = {
    "ўзбек",      "Ўзбекистон", "тарих", "шаҳар",    "сув",       "қишлоқ", "мактаб",   "китоб",  "ғалаба", "фан",
    "ўқувчи",     "ўқитувчи",   "ер",    "осмон",    "табиат",    "инсон",  "жамият",   "давлат", "тил",    "адабиёт",
    "математика", "физика",     "кимё",  "биология", "география", "халқ",   "маданият", "санъат", "илм",    "билим"};

std::string Chapter(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "Bob%04d.html", n);
  return name;
}

std::string ChapterPage(int n) {
  const bool cyrillic = n % 2 == 1;
  const char* const* words = cyrillic ? kCyrillicWords : kLatinWords;
  const std::size_t count = std::size(kLatinWords);
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::to_string(n) +
                     "-bob</title><style>p{margin:1em}</style><script>var bob = " + std::to_string(n) +
                     ";</script></head><body>\n<h1>" + std::to_string(n) + "-bob</h1>\n";
  // The same words in a different order in every chapter, so no two chapters are alike.
  std::uint32_t state = 2166136261u ^ std::uint32_t(n);
  for (int p = 0; p < kParagraphs; ++p) {
    page += "<p>";
    for (int w = 0; w < 40; ++w) {
      state = state * 1664525u + 1013904223u;
      page += words[(state >> 8) % count];
      page += w % 9 == 8 ? ". " : " ";
    }
    page += "</p>\n";
  }
  page += "<a href=\"" + Chapter((n + 1) % kChapters) + "\">keyingi</a> <a href=\"Index.html\">bosh</a>\n";
  return page + "</body></html>\n";
}

// The contents page, linking every chapter, and its pictures, as a 200 MB web archive.
std::string ContentsArchive() {
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Mundarija</title></head><body>\n";
  for (int n = 0; n < kChapters; ++n)
    page += "<p><a href=\"" + Chapter(n) + "\">" + std::to_string(n) + "-bob: oʻzbek tili</a></p>\n";
  for (int i = 0; i < kArchivePictures; ++i) page += "<img src=\"Mundarija_files/" + std::to_string(i) + ".png\">\n";
  return ContentsArchiveOf(page + "</body></html>\n", kArchivePictures, kArchivePictureBytes);
}

void WriteBook(const TempFolder& book) {
  std::string index = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n";
  for (int n = 0; n < kChapters; ++n) {
    index += "<a href=\"" + Chapter(n) + "\">" + std::to_string(n) + "</a>\n";
    book.Write("File/" + Chapter(n), ChapterPage(n));
  }
  book.Write("File/Index.html", index + "</body></html>\n");
  book.Write("File/Adabiyotlar.html", "<meta charset=\"utf-8\"><a href=\"Index.html\">bosh</a>\n");
  book.Write("File/MuALLIFLAR.html", "<meta charset=\"utf-8\"><a href=\"Index.html\">bosh</a>\n");
  book.Write("File/Mundarija.mht", ContentsArchive());
}

// A chapter's text in Latin words, as the walk gives it, each sentence starting with a capital:
// only in words that need nothing beyond ASCII, or with every way of writing the apostrophe.
std::string LatinText(int n, bool asciiOnly) {
  std::vector<const char*> words;
  for (const char* word : kLatinWords)
    if (!asciiOnly ||
        std::all_of(word, word + std::strlen(word), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      words.push_back(word);
  std::string text = std::to_string(n) + "-bob\n";
  std::uint32_t state = 2166136261u ^ std::uint32_t(n);
  for (int p = 0; p < kParagraphs; ++p) {
    for (int w = 0; w < 40; ++w) {
      state = state * 1664525u + 1013904223u;
      const std::size_t at = text.size();
      text += words[(state >> 8) % words.size()];
      if (w % 9 == 0) text[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
      text += w == 39 ? "\n" : w % 9 == 8 ? ". " : " ";
    }
  }
  return text;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// rg's own time for the whole scan of the file, as a reader's shell would run it.
double RipgrepMilliseconds(const std::string& query, const std::string& file, std::string& counted) {
  std::vector<double> runs;
  for (int run = 0; run < kQueryRuns; ++run) {
    const char* argv[] = {"rg", "-i", "-F", "-c", "--", query.c_str(), file.c_str(), nullptr};
    g_autofree char* out = nullptr;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                  &out, nullptr, nullptr, nullptr);
    runs.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    if (!ran) return -1;
    counted = out ? g_strstrip(out) : "";
  }
  return Median(runs);
}

}  // namespace

int main() {
  const TempFolder book("search-bench");
  std::fprintf(stderr, "writing a book of %d chapters and a 200 MB contents archive…\n", kChapters);
  WriteBook(book);

  // The first search: the book's text read, as the viewer reads it, off this thread.
  BookSearch search(BookPagesOf(book.Path() + "/File"));
  g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
  const auto asked = std::chrono::steady_clock::now();
  double readyMs = 0;
  search.WhenReady([&](const BookText&) {
    readyMs = Milliseconds(std::chrono::steady_clock::now() - asked);
    g_main_loop_quit(loop);
  });
  g_main_loop_run(loop);
  const BookText& text = *search.Text();

  // The same text for rg, one page a line block, in a file of the bench's own.
  std::string all;
  for (std::size_t page = 0; page < text.Pages(); ++page) all.append(text.Text(page)).append("\n");
  const std::string file = book.Write("extracted.txt", all);

  std::printf("book: %d chapters and a 200 MB contents archive, %zu pages and parts read, %.1f MB of text\n", kChapters,
              text.Pages(), text.TextBytes() / 1e6);
  std::printf("text ready %.0f ms after the first search (limit 1000 ms)%s\n", readyMs,
              readyMs > 1000 ? "  PAST THE LIMIT" : "");
  const double held = double(text.HeldBytes()) / double(text.TextBytes());
  std::printf("memory: %.1f MB held for %.1f MB of text, %.2fx (limit 2x)%s\n", text.HeldBytes() / 1e6,
              text.TextBytes() / 1e6, held, held > 2 ? "  PAST THE LIMIT" : "");

  // Latin text folds mostly to itself, so it holds the most beside itself.
  for (const bool asciiOnly : {true, false}) {
    BookText latin;
    for (int n = 0; n < kChapters; ++n) latin.Add(Chapter(n), Chapter(n), LatinText(n, asciiOnly), search.Folding());
    latin.ShrinkToFit();
    const double latinHeld = double(latin.HeldBytes()) / double(latin.TextBytes());
    std::printf("memory, %s: %.1f MB held for %.1f MB of text, %.2fx (limit 2x)%s\n",
                asciiOnly ? "Latin in plain ASCII" : "Latin with every apostrophe", latin.HeldBytes() / 1e6,
                latin.TextBytes() / 1e6, latinHeld, latinHeld > 2 ? "  PAST THE LIMIT" : "");
  }

  std::printf("%-16s %10s %8s %10s %10s %8s\n", "keystroke", "kitob ms", "pages", "matches", "rg lines", "rg ms");
  double worst = 0, worstRatio = 0;
  for (const char* word : {"o'zbekiston", "шаҳар", "gʻalaba"}) {
    std::string typed;
    const char* end = word + std::strlen(word);
    for (const char* c = word; c < end;) {
      // One keystroke: the next character, however many bytes it takes.
      const char* next = g_utf8_next_char(c);
      typed.append(c, next);
      c = next;
      std::vector<double> runs;
      std::vector<PageHits> hits;
      for (int run = 0; run < kQueryRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        hits = text.Find(typed, search.Folding());
        runs.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      }
      std::size_t matches = 0;
      for (const PageHits& hit : hits) matches += hit.count;
      std::string rgCounted;
      const double ours = Median(runs), rg = RipgrepMilliseconds(typed, file, rgCounted);
      worst = std::max(worst, ours);
      if (rg > 0) worstRatio = std::max(worstRatio, ours / rg);
      std::printf("%-16s %10.2f %8zu %10zu %10s %8.2f\n", typed.c_str(), ours, hits.size(), matches, rgCounted.c_str(),
                  rg);
    }
  }
  std::printf("slowest keystroke %.2f ms (limit 50 ms)%s; at most %.2fx rg's time (limit 2x)%s\n", worst,
              worst > 50 ? "  PAST THE LIMIT" : "", worstRatio, worstRatio > 2 ? "  PAST THE LIMIT" : "");
  return 0;
}
