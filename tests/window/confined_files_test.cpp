// A book's pages read only the book's own files, by their real place on disk: a symbolic link in
// File that leads out of it, and an address a page puts together for an archive outside File,
// get nothing; links within the book still work.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kInsideColour{0x30, 0x90, 0x60};
// Of what lies outside File.
constexpr Rgb kOutsideColour{0xd0, 0x30, 0xd0};
constexpr Rgb kFramedColour{0x50, 0x50, 0x90};
// A page that gets in late has had this long.
constexpr std::chrono::milliseconds kSettleTime{2000};

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The links the reading page reads through, and Sirli.txt beside File that two of them reach.
void LinkOutOfFile(const BookFolder& book) {
  const fs::path file = book.folder() / "File";
  WriteText(book.folder() / "Sirli.txt", "SIRLI-MATN");
  fs::create_symlink(book.folder() / "Sirli.txt", file / "tashqi.txt");
  fs::create_symlink("..", file / "yuqori");
  fs::create_symlink("/", file / "ildiz");
  fs::create_symlink("Ichki.txt", file / "nusxa.txt");
}

// ---------------------------------------------------------------------------------------------
// Reading through symbolic links: every way of reading against every link, one cell each.

struct Target {
  const char* url;
  const char* text;  // found in what the page reads when it reads the file
  bool readable;
};

constexpr Target kTargets[] = {
    {"Ichki.txt", "ICHKI-MATN", true},  // the file itself
    {"nusxa.txt", "ICHKI-MATN", true},  // a link to a file beside it
    {"tashqi.txt", "SIRLI-MATN", false},  // a link to a file outside
    {"yuqori/Sirli.txt", "SIRLI-MATN", false},  // through a link to ".."
    {"ildiz/etc/passwd", "root:", false},  // through a link to "/"
};
constexpr const char* kWaysOfReading[] = {"fetch", "xhr", "iframe"};

constexpr Rect CellArea(int target, int way) { return {100 + way * 200, 100 + target * 80, 150, 50}; }

// Each cell turns kAsExpected when the way of reading got the file exactly when it should.
std::string PageReadingThroughLinks() {
  std::ostringstream page;
  page << "<script>\n"
       << "const ways = {\n"
       << "  fetch: url => fetch(url).then(r => r.ok ? r.text() : '', () => ''),\n"
       << "  xhr: url => new Promise(done => { const request = new XMLHttpRequest();\n"
       << "    request.onload = () => done(request.responseText); request.onerror = () => done('');\n"
       << "    request.open('GET', url); request.send(); }),\n"
       << "  iframe: url => new Promise(done => { const frame = document.createElement('iframe');\n"
       << "    frame.style = 'position:absolute;left:0;top:0;width:10px;height:10px;border:0;opacity:0';\n"
       << "    frame.onload = () => { let text = ''; try { text = frame.contentDocument.body.textContent; }"
       << " catch (e) {} done(text); };\n"
       << "    setTimeout(() => done(''), 5000); frame.src = url; document.body.append(frame); }),\n"
       << "};\n"
       << "function cell(left, top, width, height, url, text, readable, way) {\n"
       << "  const block = document.createElement('div');\n"
       << "  block.style = `position:absolute;left:${left}px;top:${top}px;width:${width}px;height:${height}px;"
       << "background:" << kTryingColour << "`;\n"
       << "  document.body.append(block);\n"
       << "  ways[way](url).then(read => block.style.background ="
       << " read.includes(text) === readable ? '" << kAsExpected << "' : '" << kNotAsExpected << "');\n"
       << "}\n";
  for (int t = 0; t < int(std::size(kTargets)); ++t) {
    for (int w = 0; w < int(std::size(kWaysOfReading)); ++w) {
      const Rect a = CellArea(t, w);
      page << "cell(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ", '" << kTargets[t].url
           << "', '" << kTargets[t].text << "', " << (kTargets[t].readable ? "true" : "false") << ", '"
           << kWaysOfReading[w] << "');\n";
    }
  }
  page << "</script>";
  return OneColourPage(kOwnPageColour, page.str());
}

TEST_F(KitobTest, SymbolicLinksOutOfFileGiveAPageNothing) {
  BookFolder book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", PageReadingThroughLinks()},
                                                      {"Ichki.txt", "ICHKI-MATN"}});
  LinkOutOfFile(book);
  ASSERT_TRUE(Launch(std::move(book)));

  std::string wrong;
  const bool all_read = WaitUntil(
      [&] {
        const Image screen = GrabScreen(display());
        wrong.clear();
        for (int t = 0; t < int(std::size(kTargets)); ++t) {
          for (int w = 0; w < int(std::size(kWaysOfReading)); ++w) {
            const Rect a = CellArea(t, w);
            const Rgb seen = screen.At(a.x + a.width / 2, a.y + a.height / 2);
            if (seen == kAsExpected) continue;
            if (seen != kNotAsExpected) return false;
            wrong += std::string(" ") + kWaysOfReading[w] + " of " + kTargets[t].url +
                     (kTargets[t].readable ? " got nothing;" : " read it;");
          }
        }
        return true;
      },
      kTimeout);
  ASSERT_TRUE(all_read) << "the page has not read everything after " << kTimeout.count() << " ms";
  EXPECT_EQ(wrong, "");
}

// ---------------------------------------------------------------------------------------------
// The reader's links through symbolic links.

struct LinkCase {
  const char* name;
  const char* link;
  bool leads_out;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LinkThroughSymlinkTest : public KitobTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkThroughSymlinkTest, OpensOnlyWhatLiesInTheBook) {
  BookFolder book = BookFolder::WithPages(
      KITOB_EXE, {{"Index.html", PageLinkingTo(kTryingColour, GetParam().link)}, {"Bob1.html", OneColourPage(kChapterColour)}});
  fs::create_symlink("Bob1.html", book.folder() / "File" / "Havola.html");
  fs::create_symlink("..", book.folder() / "File" / "yuqori");
  WriteText(book.folder() / "Tashqi.html", OneColourPage(kOutsideColour));
  fs::create_symlink(book.folder() / "Tashqi.html", book.folder() / "File" / "Tashqi.html");
  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(WaitForPage(kTryingColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  if (GetParam().leads_out) {
    EXPECT_TRUE(WaitForOwnPage());
  } else {
    EXPECT_TRUE(WaitForPage(kChapterColour, Toolbar::kShown));
  }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkThroughSymlinkTest,
                         ::testing::Values(LinkCase{"ToAPageBesideIt", "Havola.html", false},
                                           LinkCase{"ToAPageOutside", "Tashqi.html", true},
                                           LinkCase{"ThroughALinkToTheParent", "yuqori/Tashqi.html", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Archive addresses a page puts together: the same walls, however the address is written.

struct AddressForm {
  const char* name;
  // Script text: the address of the archive at `archive` (a path from the book's folder),
  // put together from `folder`, the book's folder as an address. The archive's page (see
  // ArchiveHolding), saved without an origin, is kept under the "thismessage:" one.
  const char* address;
};

void PrintTo(const AddressForm& f, std::ostream* out) { *out << f.name; }

constexpr AddressForm kAddressForms[] = {
    {"WholeArchive", "`${folder}/${archive}`"},
    {"PartByLocation", "`${folder}/${archive}/|u${hex('thismessage:')}/page.html`"},
    {"PartByContentId", "`${folder}/${archive}/|c/page@kitob`"},
};

struct ArchivePlace {
  const char* name;
  const char* archive;  // from the book's folder
  bool inside;
};

void PrintTo(const ArchivePlace& p, std::ostream* out) { *out << p.name; }

constexpr ArchivePlace kArchivePlaces[] = {
    {"InFile", "File/Ichki.mht", true},
    {"OutsideFile", "Tashqi.mht", false},
    {"LinkedInFileFromOutside", "File/Havola.mht", false},
};

enum class OpenedAs { kPage, kFrame };

void PrintTo(OpenedAs as, std::ostream* out) { *out << (as == OpenedAs::kPage ? "Page" : "Frame"); }

constexpr Rect kFrameArea{200, 200, 400, 300};

std::string PageOpeningArchive(const AddressForm& form, const ArchivePlace& place, OpenedAs as) {
  std::ostringstream script;
  script << "<script>\n"
         << "const folder = location.href.slice(0, location.href.lastIndexOf('/File/'));\n"
         << "const archive = '" << place.archive << "';\n"
         << "const hex = text => [...text].map(c => c.charCodeAt(0).toString(16).padStart(2, '0')).join('');\n"
         << "const address = " << form.address << ";\n";
  if (as == OpenedAs::kPage) {
    script << "location.href = address;\n";
  } else {
    script << "const frame = document.createElement('iframe');\n"
           << "frame.style = 'position:absolute;left:" << kFrameArea.x << "px;top:" << kFrameArea.y
           << "px;width:" << kFrameArea.width << "px;height:" << kFrameArea.height << "px;border:0';\n"
           << "const framed = () => document.body.style.background = '" << kFramedColour << "';\n"
           // A frame whose load is refused has no load event.
           << "frame.onload = framed; setTimeout(framed, 1000);\n"
           << "frame.src = address; document.body.append(frame);\n";
  }
  script << "</script>";
  return OneColourPage(kTryingColour, script.str());
}

class BuiltArchiveAddressTest
    : public KitobTest,
      public ::testing::WithParamInterface<std::tuple<AddressForm, ArchivePlace, OpenedAs>> {};

TEST_P(BuiltArchiveAddressTest, OpensOnlyArchivesInTheBook) {
  const auto& [form, place, as] = GetParam();
  BookFolder book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", PageOpeningArchive(form, place, as)},
                                                      {"Ichki.mht", OneColourArchive(kInsideColour)}});
  WriteText(book.folder() / "Tashqi.mht", OneColourArchive(kOutsideColour));
  fs::create_symlink(book.folder() / "Tashqi.mht", book.folder() / "File" / "Havola.mht");
  ASSERT_TRUE(Launch(std::move(book)));

  const Spot probe = as == OpenedAs::kPage ? Spot{kPageProbeX, kPageProbeY}
                                           : Spot{kFrameArea.x + kFrameArea.width / 2, kFrameArea.y + kFrameArea.height / 2};
  if (as == OpenedAs::kFrame) {
    ASSERT_TRUE(WaitForPixel(900, 700, kFramedColour)) << "the frame was not made";
  }
  if (place.inside) {
    EXPECT_TRUE(WaitForPixel(probe.x, probe.y, kInsideColour));
    return;
  }
  if (as == OpenedAs::kPage) {
    EXPECT_TRUE(WaitForOwnPage());
  }
  EXPECT_FALSE(WaitUntil([&] { return PixelAt(probe.x, probe.y) == kOutsideColour; }, kSettleTime))
      << "the archive outside the book is shown";
}

INSTANTIATE_TEST_SUITE_P(Addresses, BuiltArchiveAddressTest,
                         ::testing::Combine(::testing::ValuesIn(kAddressForms), ::testing::ValuesIn(kArchivePlaces),
                                            ::testing::Values(OpenedAs::kPage, OpenedAs::kFrame)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
                                  (std::get<2>(info.param) == OpenedAs::kPage ? "_AsPage" : "_InFrame");
                         });

}  // namespace
}  // namespace window_test
