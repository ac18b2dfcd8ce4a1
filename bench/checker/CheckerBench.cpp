// How long kitob-tekshir's check takes, and how much memory: on a 50 MB page of links to
// missing chapters and on a 1 GB one (each checked in a process of its own, for its own peak;
// a page takes little more than what the check holds of its findings), and on a large book:
// 1,000 chapters that link to each other and use 2,000 pictures, and a 200 MB contents archive
// of 5,000 pictures, all of them reached. Reports the median of 5 checks and the findings
// (there should be none). Nothing here passes or fails; it only measures.

#include <glib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BookCheck.h"
#include "MimeText.h"
#include "TempFolder.h"

namespace {

constexpr int kChapters = 1000;
constexpr int kPicturesPerChapter = 2;
constexpr int kArchivePictures = 5000;
// Base64 turns each 3 bytes into 4 characters: 30,720 become 40,960, and 5,000 such parts make
// about 205 million.
constexpr int kArchivePictureBytes = 30 * 1024;  // 40 KB as Base64: 200 MB in all

// Pads the number to four digits, so 7 gives Bob0007.html. Links and file names both come from
// here and cannot drift apart.
std::string Chapter(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "Bob%04d.html", n);
  return name;
}

std::string ChapterPage(int n) {
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"uslub.css\">"
      "</head><body>\n<h1>" +
      std::to_string(n) + "-bob</h1>\n";
  for (int i = 0; i < kPicturesPerChapter; ++i)
    page += "<img src=\"rasmlar/" + std::to_string(n) + "-" + std::to_string(i) + ".png\">\n";
  // The remainder closes the ring: chapter 999 links to chapter 0, so no link leads to a chapter
  // that was not written.
  page += "<a href=\"" + Chapter((n + 1) % kChapters) + "\">keyingi</a> <a href=\"Index.html\">bosh</a>\n";
  return page + "</body></html>\n";
}

std::string ContentsArchive() {
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n";
  for (int i = 0; i < kArchivePictures; ++i) page += "<img src=\"Mundarija_files/" + std::to_string(i) + ".png\">\n";
  page += "<a href=\"Index.html\">bosh</a></body></html>\n";
  return ContentsArchiveOf(page, kArchivePictures, kArchivePictureBytes);
}

void WriteBook(const TempFolder& book) {
  std::string index = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n";
  for (int n = 0; n < kChapters; ++n) {
    index += "<a href=\"" + Chapter(n) + "\">" + std::to_string(n) + "</a>\n";
    book.Write("File/" + Chapter(n), ChapterPage(n));
    // The names must match the src values ChapterPage writes, such as rasmlar/7-0.png. The files
    // hold only the 8-byte PNG signature.
    for (int i = 0; i < kPicturesPerChapter; ++i)
      book.Write("File/rasmlar/" + std::to_string(n) + "-" + std::to_string(i) + ".png", "\x89PNG\r\n\x1a\n");
  }
  book.Write("File/Index.html", index + "</body></html>\n");
  // Each chapter links this style sheet, and fon.png is reached only through it.
  book.Write("File/uslub.css", "body { background: url(fon.png) }\n");
  book.Write("File/fon.png", "\x89PNG\r\n\x1a\n");
  book.Write("File/Adabiyotlar.html", "<meta charset=\"utf-8\"><a href=\"Index.html\">bosh</a>\n");
  book.Write("File/MuALLIFLAR.html", "<meta charset=\"utf-8\"><a href=\"Index.html\">bosh</a>\n");
  book.Write("File/Mundarija.mht", ContentsArchive());
}

// A chapter of links to 500 chapters the book lacks, each named many times: 50 MB of them
// name each some 1,400 times.
constexpr int kMissingChapters = 500;

size_t WriteLinkBook(const TempFolder& book, size_t pageBytes) {
  const std::string path = book.Path() + "/File/Katta.html";
  book.Write("File/Katta.html", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n");
  FILE* page = std::fopen(path.c_str(), "a");
  size_t links = 0, written = 0;
  std::string lines;
  for (; written < pageBytes; ++links) {
    lines += "<p><a href=\"yoq" + std::to_string(links % kMissingChapters) + ".html\">" + std::to_string(links) +
             "-havola</a></p>\n";
    if (lines.size() < (1 << 20)) continue;
    written += std::fwrite(lines.data(), 1, lines.size(), page);
    lines.clear();
  }
  lines += "</body></html>\n";
  std::fwrite(lines.data(), 1, lines.size(), page);
  std::fclose(page);
  book.Write("File/Index.html", "<meta charset=\"utf-8\"><a href=\"Katta.html\">katta</a>\n");
  book.Write("File/Adabiyotlar.html", "<meta charset=\"utf-8\"><a href=\"Index.html\">bosh</a>\n");
  book.Write("File/MuALLIFLAR.html", "<meta charset=\"utf-8\"><a href=\"Index.html\">bosh</a>\n");
  book.Write("File/Mundarija.mht", "<meta charset=\"utf-8\"><a href=\"Index.html\">bosh</a>\n");
  return links;
}

// In a process of its own, so that its peak is the page's alone.
void MeasureLinkPage(size_t megabytes) {
  const TempFolder book("bench");
  const size_t links = WriteLinkBook(book, megabytes << 20);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    auto start = std::chrono::steady_clock::now();
    Report report = CheckBook(book.Path());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "kitob-tekshir on a %zu MB page of %zu links to %d missing chapters: %.2f s, peak %ld MB, %zu findings\n",
        megabytes, links, kMissingChapters, seconds, usage.ru_maxrss / 1024, report.findings.size());
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace

int main() {
  MeasureLinkPage(50);
  MeasureLinkPage(1024);
  const TempFolder book("bench");
  std::fprintf(stderr, "writing a book of %d chapters and a 200 MB archive…\n", kChapters);
  WriteBook(book);
  std::vector<double> seconds;
  size_t findings = 0;
  for (int run = 0; run < 5; ++run) {
    auto start = std::chrono::steady_clock::now();
    Report report = CheckBook(book.Path());
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    findings = report.findings.size();
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf(
      "kitob-tekshir on %d chapters, %d pictures and a 200 MB archive of %d pictures: median %.2f s "
      "(min %.2f, max %.2f) of 5 checks, %zu findings\n",
      kChapters, kChapters * kPicturesPerChapter, kArchivePictures, seconds[2], seconds[0], seconds[4], findings);
  return 0;
}
