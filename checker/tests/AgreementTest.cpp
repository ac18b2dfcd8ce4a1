// The check and the viewer agree: for each small book the check is run first, and what it
// predicts of one link (the page itself, or a page of ours saying why not) is what the real
// viewer then shows when the reader clicks that link.
#include <filesystem>
#include <fstream>
#include <functional>

#include "BookCheck.h"
#include "kitob_window_test.h"
#include "loopback_listener.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kArchivePage{0x40, 0x40, 0xc0};
constexpr Rgb kTarget{0x30, 0xa0, 0x30};

struct AgreementCase {
  const char* name;
  std::string link;                           // from the start page
  std::vector<Page> pages;                    // beside the start page and the other three
  std::function<void(const fs::path&)> more;  // anything else the book holds, laid in its folder
  bool throughArchive;                        // the link leads to an archive page (kArchivePage) whose link is followed
  const char* findingFile;                    // the check's finding on the way; nullptr for none at all
  const char* findingCode;
  bool plainText = false;  // the link leads to a text the view shows as it is, rather than to kTarget's page
};

void PrintTo(const AgreementCase& c, std::ostream* out) { *out << c.name; }

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

const std::string kWrongDelimiter =
    "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n----b\nContent-Type: text/html\n\n"
    "<p>x</p>\n--b--\n";

const AgreementCase kCases[] = {
    {"AsWritten", "Bob1.html", {{"Bob1.html", OneColourPage(kTarget)}}, nullptr, false, nullptr, nullptr},
    {"OtherLetterCase",
     "bob1.HTML",
     {{"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     "File/Index.html",
     "letter-case"},
    {"Missing", "Bob9.html", {}, nullptr, false, "File/Index.html", "missing-target"},
    {"Backslash",
     "bob\\Bob1.html",
     {},
     [](const fs::path& book) { Write(book / "File/bob/Bob1.html", OneColourPage(kTarget)); },
     false,
     "File/Index.html",
     "backslash"},
    {"Windows1251Name",
     "%C0%E1.html",
     {{"\xD0\x90\xD0\xB1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     "File/Index.html",
     "windows-1251-name"},
    {"Archive", "Kitob.mht", {{"Kitob.mht", OneColourArchive(kTarget)}}, nullptr, false, nullptr, nullptr},
    {"DamagedArchive",
     "Buzuq.mht",
     {{"Buzuq.mht", kWrongDelimiter}},
     nullptr,
     false,
     "File/Buzuq.mht",
     "archive-damaged"},
    {"Document",
     "hujjat.doc",
     {{"hujjat.doc", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8)}},
     nullptr,
     false,
     "File/Index.html",
     "document"},
    {"Program",
     "ornat.exe",
     {{"ornat.exe", std::string("MZ\x90\0\3\0\0\0", 8)}},
     nullptr,
     false,
     "File/Index.html",
     "program"},
    {"OutOfFile",
     "../Tashqi.html",
     {},
     [](const fs::path& book) { Write(book / "Tashqi.html", OneColourPage(kTarget)); },
     false,
     "File/Index.html",
     "outside-file"},
    {"LinkOutOfFile",
     "Havola.html",
     {},
     [](const fs::path& book) {
       Write(book / "Tashqi.html", OneColourPage(kTarget));
       fs::create_symlink("../Tashqi.html", book / "File/Havola.html");
     },
     false,
     "File/Index.html",
     "outside-file"},
    {"ToTheWeb", "http://127.0.0.1:PORT/", {}, nullptr, false, "File/Index.html", "web-link"},
    {"FromAnArchiveBesideIt",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveHolding(PageLinkingTo(kArchivePage, "Bob1.html"))}, {"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     true,
     nullptr,
     nullptr},
    // A saved letter would be read by the view's own archive loader, outside the book's
    // walls; it is shown as the text it is, and the check has nothing to say of it.
    {"Letter",
     "xat.eml",
     {{"xat.eml", "From: muallif@kitob\r\nSubject: Salom\r\n\r\nAziz o'quvchi, kitobimizga xush kelibsiz.\r\n"}},
     nullptr,
     false,
     nullptr,
     nullptr,
     true},
    {"FromAnArchiveToNothing",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveHolding(PageLinkingTo(kArchivePage, "Bob9.html"))}},
     nullptr,
     true,
     "File/Kitob.mht",
     "missing-target"},
};

// A plain text below the toolbar: the view's white, dark letters at its top left, and none of
// our own pages' heading.
::testing::AssertionResult PlainTextIsShown(const Image& screen) {
  if (!ToolbarIsDrawn(screen)) return ::testing::AssertionFailure() << "the toolbar does not show";
  if (OwnPageIsShown(screen)) return ::testing::AssertionFailure() << "one of the viewer's own pages is shown";
  if (screen.At(kPageProbeX, kPageProbeY) != kOwnPageColour)
    return ::testing::AssertionFailure() << "the view is " << screen.At(kPageProbeX, kPageProbeY) << ", not white";
  for (int y = kToolbarHeight + 1; y < kToolbarHeight + 100; ++y)
    for (int x = 0; x < kScreenWidth / 2; ++x)
      if (Rgb p = screen.At(x, y); p.r < 80 && p.g < 80 && p.b < 80) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "a white view without text at its top left";
}

class AgreementTest : public KitobTest, public ::testing::WithParamInterface<AgreementCase> {};

TEST_P(AgreementTest, TheViewerShowsWhatTheCheckPredicted) {
  const AgreementCase& c = GetParam();
  // A port that answers nobody, for a link to the web that must lead nowhere.
  LoopbackListener listener;
  std::string link = c.link;
  if (size_t port = link.find("PORT"); port != std::string::npos)
    link.replace(port, 4, std::to_string(listener.port()));
  std::vector<Page> pages = c.pages;
  pages.push_back({"Index.html", PageLinkingTo(kHomeColour, link)});
  for (const char* other : {"Mundarija.mht", "Adabiyotlar.html", "MuALLIFLAR.html"})
    if (!std::any_of(pages.begin(), pages.end(), [&](const Page& p) { return p.file_name == other; }))
      pages.push_back(
          {other, std::string(other).ends_with(".mht") ? OneColourArchive(kHomeColour) : OneColourPage(kHomeColour)});
  BookFolder book = BookFolder::WithPages(KITOB_EXE, pages);
  if (c.more) c.more(book.folder());

  Report report = CheckBook(book.folder());
  bool ownPage = false;
  if (!c.findingCode) {
    for (const Finding& f : report.findings) ADD_FAILURE() << "the check finds " << f.code << " at " << f.file;
  } else {
    auto found = std::find_if(report.findings.begin(), report.findings.end(),
                              [&](const Finding& f) { return f.file == c.findingFile && f.code == c.findingCode; });
    ASSERT_NE(found, report.findings.end()) << "the check does not find " << c.findingCode << " at " << c.findingFile;
    // An error, or a link whose page of ours says where it would lead.
    ownPage = found->severity == Severity::Error || found->code == "web-link" || found->code == "document";
  }

  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  if (c.throughArchive) {
    ASSERT_TRUE(WaitForPage(kArchivePage, Toolbar::kShown));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  if (ownPage) {
    EXPECT_TRUE(WaitForOwnPage()) << "the check predicted a page saying why the link leads nowhere";
  } else if (c.plainText) {
    ::testing::AssertionResult shown = ::testing::AssertionFailure();
    EXPECT_TRUE(WaitUntil([&] { return bool(shown = PlainTextIsShown(GrabScreen(display()))); }, kTimeout))
        << "the check predicted the text itself: " << shown.message();
  } else {
    EXPECT_TRUE(WaitForPage(kTarget, Toolbar::kShown)) << "the check predicted the page itself";
  }
}

INSTANTIATE_TEST_SUITE_P(Books, AgreementTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
