/*
 * Builds the book the benchmarks run on: single-colour pages joined by link blocks, a large
 * picture archive with its loose twin, and a small archive. MakeBenchBook writes it all beside a
 * copy of the viewer, and ArchiveImageCentres tells where the pictures appear on the screen. Both
 * work from the same layout constants, and the link blocks must go on covering the click points in
 * the header, so a change to one needs a look at the others.
 */
#include "bench_book.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "MimeText.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
using window_test::LinkBlock;
using window_test::OneColourPage;
using window_test::Rect;

// Large enough to hold the click point wherever the page starts (see the header).
constexpr Rect kBackLinkBlock{100, 100, 300, 300};
constexpr Rect kArchiveLinkBlock{600, 100, 200, 200};
constexpr Rect kLooseLinkBlock{600, 400, 200, 200};
// Spans y 420 to 570 in the page, or 485 to 635 on the screen below the toolbar; kSmallArchiveLink
// at y 520 lies in both. It starts 20 pixels below the back link's block, which ends at 400.
constexpr Rect kSmallArchiveLinkBlock{100, 420, 300, 150};
// Under the toolbar buttons, reaching up to the top of the page.
constexpr Rect kLiteratureLinkBlock{360, 0, 152, 64};
// The literature block ends at 360 + 152 = 512, so kBetweenButtons at x 528 falls on neither link.
constexpr Rect kAuthorsLinkBlock{544, 0, 128, 64};

constexpr int kImageSide = 160;  // as stored: 75 KiB each, so the archive comes to about 20 MB
constexpr int kShownSide = 40;
// Leaves 4 pixels of page colour between pictures 40 pixels wide.
constexpr int kImageStride = 44;
constexpr int kImagesPerRow = 20;
constexpr int kGridOrigin = 32;    // in the page
constexpr int kToolbarHeight = 65;  // the viewer's toolbar, above a page that shows it

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  // A stream does not throw by default, so a full disk would go unnoticed without this flush and
  // test.
  if (!out.flush()) throw std::runtime_error("cannot write the benchmark book's file " + file.string());
}

// The text goes straight into a style sheet, so Rgb has to print in a form CSS reads.
std::string Hex(Rgb c) {
  std::ostringstream text;
  text << c;
  return text.str();
}

// A link that takes kLinkHoverColour under the pointer, as a toolbar button changes colour.
std::string ButtonLikeLink(const std::string& target, Rect area) {
  return "<div class=\"button\">" + LinkBlock(target, area) + "</div>";
}

std::string ChapterPage() {
  return OneColourPage(kChapterColour,
                       "<style>.button a:hover{background:" + Hex(kLinkHoverColour) + "}</style>" +
                           ButtonLikeLink("Adabiyotlar.html", kLiteratureLinkBlock) +
                           ButtonLikeLink("MuALLIFLAR.html", kAuthorsLinkBlock) +
                           LinkBlock("Index.html", kBackLinkBlock) +
                           LinkBlock("Mundarija.mht", kArchiveLinkBlock) +
                           LinkBlock("Loose/Mundarija.html", kLooseLinkBlock) +
                           LinkBlock("Qism.mht", kSmallArchiveLinkBlock));
}

// The page, the archive parts and the loose files all take their names from here, so they agree:
// index 7 gives img/0007.bmp.
std::string ImageName(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "img/%04d.bmp", index);
  return name;
}

// A solid picture; its top row tells it from the others, so no two parts are alike.
std::string Bitmap(int index) {
  // BMP rows must be a multiple of 4 bytes long; 160 * 3 = 480 is one, so no padding is written.
  // Another side may need it.
  constexpr int kRowBytes = kImageSide * 3;
  constexpr int kPixelBytes = kRowBytes * kImageSide;
  std::string bmp;
  // Writes the lowest byte first, as BMP requires: 54 + 76800 = 76854 becomes 36 2c 01 00 in hex.
  const auto put = [&bmp](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  bmp += "BM";
  put(54 + kPixelBytes, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(kImageSide, 4);
  put(kImageSide, 4);  // positive: rows bottom up
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(kPixelBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < kImageSide; ++y) {
    for (int x = 0; x < kImageSide; ++x) {
      // The last row written is the top one. Its first 8 pixels hold the index in binary, black
      // for a 1, so index 5 blackens pixels 0 and 2. Eight bits are enough for 200 pictures.
      const bool marked = y == kImageSide - 1 && x < 8 && ((index >> x) & 1);
      const Rgb c = marked ? Rgb{0, 0, 0} : kArchiveImageColour;
      bmp += static_cast<char>(c.b);
      bmp += static_cast<char>(c.g);
      bmp += static_cast<char>(c.r);
    }
  }
  return bmp;
}

std::string ArchivePage() {
  std::string images;
  for (int i = 0; i < kArchiveImages; ++i) {
    // Picture 21 is in column 1 of row 1, so its left and top are both 32 + 44 = 76.
    const int left = kGridOrigin + (i % kImagesPerRow) * kImageStride;
    const int top = kGridOrigin + (i / kImagesPerRow) * kImageStride;
    images += "<img src=\"" + ImageName(i) + "\" style=\"position:absolute;left:" +
              std::to_string(left) + "px;top:" + std::to_string(top) + "px;width:" +
              std::to_string(kShownSide) + "px;height:" + std::to_string(kShownSide) + "px\">\n";
  }
  return OneColourPage(kArchivePageColour, images);
}

// The image at position i is stored under ImageName(i), so the order must be the page's. With no
// images the archive holds the page alone.
std::string Archive(const std::string& page, const std::vector<std::string>& images) {
  const std::string boundary = "=_bench_archive";
  // One line of the archive's text a line of code.
  // clang-format off
  std::string mime =
      "MIME-Version: 1.0\r\n"
      "Content-Type: multipart/related; type=\"text/html\"; boundary=\"" + boundary + "\"\r\n"
      "\r\n"
      "--" + boundary + "\r\n"
      "Content-Type: text/html; charset=\"utf-8\"\r\n"
      "Content-Location: Mundarija.html\r\n"
      "\r\n" + WithCrLf(page);
  for (int i = 0; i < static_cast<int>(images.size()); ++i) {
    mime += "--" + boundary + "\r\n"
            "Content-Type: image/bmp\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "Content-Location: " + ImageName(i) + "\r\n"
            "\r\n" + Base64Lines(images[i]);
  }
  // clang-format on
  return mime + "--" + boundary + "--\r\n";
}

}  // namespace

std::vector<Point> ArchiveImageCentres() {
  std::vector<Point> centres;
  for (int i = 0; i < kArchiveImages; ++i) {
    // Screen positions, so the toolbar's height is added to y: picture 0 has its centre at (52,
    // 117).
    centres.push_back({kGridOrigin + (i % kImagesPerRow) * kImageStride + kShownSide / 2,
                       kToolbarHeight + kGridOrigin + (i / kImagesPerRow) * kImageStride + kShownSide / 2});
  }
  return centres;
}

BenchBook MakeBenchBook(const fs::path& viewer) {
  const std::string back = LinkBlock("Bob1.html", kBackLinkBlock);
  BenchBook book{window_test::BookFolder::WithPages(
                     viewer, {{"Index.html", OneColourPage(kHomeColour, back)},
                              {"Bob1.html", ChapterPage()},
                              {"Adabiyotlar.html", OneColourPage(kLiteratureColour, back)},
                              {"MuALLIFLAR.html", OneColourPage(kAuthorsColour, back)}}),
                 {}, {}, 0};
  const fs::path file_folder = book.folder.folder() / "File";
  book.index_page = file_folder / "Index.html";

  const std::string page = ArchivePage();
  std::vector<std::string> images;
  for (int i = 0; i < kArchiveImages; ++i) images.push_back(Bitmap(i));
  // The page sits beside its own img folder, so the relative picture names work here as they do in
  // the archive.
  WriteFile(file_folder / "Loose" / "Mundarija.html", page);
  for (int i = 0; i < kArchiveImages; ++i) WriteFile(file_folder / "Loose" / ImageName(i), images[i]);
  book.archive = file_folder / "Mundarija.mht";
  WriteFile(book.archive, Archive(page, images));
  // Read after WriteFile has returned and its stream has closed, so the size is that of the whole
  // file.
  book.archive_bytes = fs::file_size(book.archive);
  WriteFile(file_folder / "Qism.mht", Archive(OneColourPage(kSmallArchiveColour, back), {}));
  return book;
}

}  // namespace bench
