// The check and the viewer agree: for each small book the check is run first, and for every
// kind of finding the check has, what the reader then meets in the real viewer on clicking
// one link is what the check foresaw: the page itself, the text itself, a page of ours saying
// why not, or at least none of ours for what the view shows by itself.
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "BookCheck.h"
#include "Png.h"
#include "ReportOutput.h"
#include "kitob_window_test.h"
#include "loopback_listener.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kArchivePage{0x40, 0x40, 0xc0};
constexpr Rgb kTarget{0x30, 0xa0, 0x30};
// What must not happen is looked for this long: a page of ours takes a moment to load.
constexpr std::chrono::milliseconds kSettleTime{2000};

// What the reader meets after the click.
enum class Shows {
  kTarget,      // the page of kTarget's colour
  kText,        // a plain text, as it is
  kOwnPage,     // a page of ours saying why the link leads nowhere
  kNotOurPage,  // what the view shows by itself (a picture, a film), and none of our pages
  kBlank,       // a white page with nothing on it, and none of our pages
  // The page of kTarget's colour, with kShownPicture's picture drawn at its place, or not.
  kPictureDrawn,
  kPictureNotDrawn,
  kOurBox,  // the page of kTarget's colour, with our box in the place of Placed()'s element
};

struct Expected {
  const char* file;  // the finding's file; "" for any
  const char* code;
};

struct AgreementCase {
  const char* name;
  std::string link;         // from the start page; PORT and BOOK stand for the listener's and the book's
  std::vector<Page> pages;  // beside the start page and the other three; PORT as in the link
  std::function<void(const fs::path&)> more;  // anything else the book holds, laid in its folder
  bool throughArchive;                        // the link leads to an archive page (kArchivePage) whose link is followed
  std::vector<Expected> findings;             // what the check finds on the way; none: it finds nothing at all
  Shows shows;
};

void PrintTo(const AgreementCase& c, std::ostream* out) { *out << c.name; }

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Replaced(std::string text, const std::string& word, const std::string& by) {
  for (size_t at; (at = text.find(word)) != std::string::npos;) text.replace(at, word.size(), by);
  return text;
}

std::string ArchiveOf(const std::string& parts) {
  return "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n" + parts + "--b--\r\n";
}

std::string Part(const std::string& type, const std::string& location, const std::string& content) {
  return "--b\r\nContent-Type: " + type + "\r\nContent-Location: " + location + "\r\n\r\n" + content + "\r\n";
}

std::string Base64(const std::string& bytes) {
  g_autofree char* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  return encoded;
}

// Base64 as some writers leave it: lines of 76, with bytes it has no place for between them.
std::string WithJunk(const std::string& base64) {
  std::string text;
  for (size_t at = 0; at < base64.size(); at += 76) text += base64.substr(at, 76) + "\r\n*!\r\n";
  return text;
}

// A page that paints itself kTarget's colour when the view reads it in `charset`, and red
// when not; `declared` opens it, `text` is some of its words.
std::string PaintedIfReadIn(const std::string& charset, const std::string& declared, const std::string& text) {
  return "<html><head>" + declared +
         "</head><body style=\"margin:0;height:100vh;background:red\">"
         "<p style=\"position:absolute;left:300px;top:300px;margin:0\">" +
         text +
         "</p><script>"
         "if (document.characterSet.toLowerCase() == '" +
         charset +
         "') document.body.style.background = '#30a030';"
         "</script></body></html>";
}

// A page that paints itself kTarget's colour when the view draws its picture `src` as the
// check foresaw, broken or whole, and red when not.
std::string PaintedIfPicture(const std::string& src, bool broken) {
  const std::string foreseen = "document.body.style.background='#30a030'";
  const std::string not_foreseen = "document.body.style.background='#ff0000'";
  return "<html><body style=\"margin:0;height:100vh;background:#ff0000\"><img src=\"" + src +
         "\" style=\"position:absolute;left:700px;top:500px\" onload=\"" + (broken ? not_foreseen : foreseen) +
         "\" onerror=\"" + (broken ? foreseen : not_foreseen) + "\"></body></html>";
}

std::string SmallPng() {
  g_autoptr(GdkPixbuf) picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 8, 8);
  gdk_pixbuf_fill(picture, 0x2040c0ff);
  return PngBytes(picture);
}

// The first bytes of a placeable Windows metafile and of an enhanced one, which is all the
// engine looks at to know it has no decoder for them.
const std::string kWmf("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\0\0\0\0\0\0", 16);
const std::string kEmf = std::string("\x01\0\0\0\x6c\0\0\0", 8) + std::string(32, '\0') + " EMF";

// A picture of one colour, and where a page shows it.
constexpr Rgb kPictureColour{0x20, 0x40, 0xc0};
constexpr Rect kShownPicture{600, 300, 64, 64};

// As `type` ("png", "jpeg"); a PNG's rows stored without compression, so that half its bytes
// are about half its rows.
std::string Picture(const char* type) {
  g_autoptr(GdkPixbuf) picture =
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kShownPicture.width, kShownPicture.height);
  gdk_pixbuf_fill(picture, 0x2040c0ff);
  gchar* bytes = nullptr;
  gsize size = 0;
  const bool png = std::string(type) == "png";
  EXPECT_TRUE(
      gdk_pixbuf_save_to_buffer(picture, &bytes, &size, type, nullptr, png ? "compression" : nullptr, "0", nullptr));
  std::string written(bytes, size);
  g_free(bytes);
  return written;
}

std::string Half(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

// An archive of a page of kTarget's colour that shows the picture "rasm.png" at kShownPicture,
// the last part, written with `encoding` as `content`; `closed`: the archive ends as it should.
std::string ArchiveWithPicture(const std::string& encoding, const std::string& content, bool closed) {
  std::ostringstream img;
  img << "<img src=\"rasm.png\" style=\"position:absolute;left:" << kShownPicture.x << "px;top:" << kShownPicture.y
      << "px\">";
  return "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n" +
         Part("text/html", "http://kitob.test/k.html", OneColourPage(kTarget, img.str())) +
         "--b\r\nContent-Type: image/png\r\nContent-Location: http://kitob.test/rasm.png\r\n"
         "Content-Transfer-Encoding: " +
         encoding + "\r\n\r\n" + content + (closed ? "\r\n--b--\r\n" : "");
}

// Our box's ground, for what no player here plays.
constexpr Rgb kBoxColour{0xe8, 0xe8, 0xe8};

// A page of kTarget's colour with `element`, of 200 by 150, at kShownPicture's place.
std::string Placed(const std::string& element) {
  std::ostringstream page;
  page << "<div style=\"position:absolute;left:" << kShownPicture.x << "px;top:" << kShownPicture.y << "px\">"
       << element << "</div>";
  return OneColourPage(kTarget, page.str());
}

const std::string kFlashObject =
    "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"200\" height=\"150\">"
    "<param name=\"movie\" value=\"kino.swf\">";
const std::string kPlayerObject =
    "<object classid=\"CLSID:6BF52A52-394A-11D3-B153-00C04F79FAA6\" width=\"200\" height=\"150\">"
    "<param name=\"URL\" value=\"";
const std::string kFlashMovie = "FWS\x06" + std::string(64, '\0');

const std::string kWrongDelimiter =
    "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n----b\nContent-Type: text/html\n\n"
    "<p>x</p>\n--b--\n";

const AgreementCase kCases[] = {
    {"AsWritten", "Bob1.html", {{"Bob1.html", OneColourPage(kTarget)}}, nullptr, false, {}, Shows::kTarget},
    {"OtherLetterCase",
     "bob1.HTML",
     {{"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {{"File/Index.html", "letter-case"}},
     Shows::kTarget},
    {"Missing", "Bob9.html", {}, nullptr, false, {{"File/Index.html", "missing-target"}}, Shows::kOwnPage},
    {"Backslash",
     "bob\\Bob1.html",
     {},
     [](const fs::path& book) { Write(book / "File/bob/Bob1.html", OneColourPage(kTarget)); },
     false,
     {{"File/Index.html", "backslash"}},
     Shows::kTarget},
    {"Windows1251Name",
     "%C0%E1.html",
     {{"\xD0\x90\xD0\xB1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {{"File/Index.html", "windows-1251-name"}},
     Shows::kTarget},
    {"StartPageMissing",
     "Adabiyotlar.html",
     {},
     [](const fs::path& book) { fs::remove(book / "File/Adabiyotlar.html"); },
     false,
     {{"File/Adabiyotlar.html", "start-page-missing"}, {"File/Index.html", "missing-target"}},
     Shows::kOwnPage},
    {"EmptyPage",
     "Bosh.html",
     {{"Bosh.html", ""}},
     nullptr,
     false,
     {{"File/Bosh.html", "empty-page"}},
     Shows::kOwnPage},
    {"FolderTarget",
     "bob",
     {},
     [](const fs::path& book) { Write(book / "File/bob/Bob1.html", OneColourPage(kTarget)); },
     false,
     {{"File/Index.html", "folder-target"}},
     Shows::kOwnPage},
    {"SpecialTarget",
     "quvur.html",
     {},
     [](const fs::path& book) { ASSERT_EQ(mkfifo((book / "File/quvur.html").c_str(), 0600), 0); },
     false,
     {{"File/Index.html", "special-target"}, {"File/quvur.html", "special-file"}},
     Shows::kOwnPage},
    // A link to nothing leads nowhere the book's walls can tell: as outside them.
    {"DanglingLink",
     "yoq.html",
     {},
     [](const fs::path& book) { fs::create_symlink("hech.html", book / "File/yoq.html"); },
     false,
     {{"File/Index.html", "outside-file"}, {"File/yoq.html", "dangling-link"}},
     Shows::kOwnPage},
    {"Archive", "Kitob.mht", {{"Kitob.mht", OneColourArchive(kTarget)}}, nullptr, false, {}, Shows::kTarget},
    {"DamagedArchive",
     "Buzuq.mht",
     {{"Buzuq.mht", kWrongDelimiter}},
     nullptr,
     false,
     {{"File/Buzuq.mht", "archive-damaged"}},
     Shows::kOwnPage},
    {"RepairedArchive",
     "Tuzatilgan.mht",
     {{"Tuzatilgan.mht",
       "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n-b\n"
       "Content-Type: text/html\n\n" +
           OneColourPage(kTarget) + "\n--b--\n"}},
     nullptr,
     false,
     {{"File/Tuzatilgan.mht", "archive-delimiter-dashes"}},
     Shows::kTarget},
    // What else the reader mends: the page shows, as the check says it does.
    {"ArchiveOfLineFeedsAlone",
     "Kitob.mht",
     {{"Kitob.mht",
       "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n--b\n"
       "Content-Type: text/html\n\n" +
           OneColourPage(kTarget) + "\n--b--\n"}},
     nullptr,
     false,
     {{"File/Kitob.mht", "archive-lf-line-ends"}},
     Shows::kTarget},
    {"ArchiveAfterAByteOrderMarkAndBlankLines",
     "Kitob.mht",
     {{"Kitob.mht", "\xEF\xBB\xBF\r\n\r\n" + ArchiveOf(Part("text/html", "page.html", OneColourPage(kTarget)))}},
     nullptr,
     false,
     {{"File/Kitob.mht", "archive-byte-order-mark"}, {"File/Kitob.mht", "archive-blank-lines-first"}},
     Shows::kTarget},
    {"ArchiveWhoseBoundaryNamesAnother",
     "Kitob.mht",
     {{"Kitob.mht", Replaced(ArchiveOf(Part("text/html", "page.html", OneColourPage(kTarget))), "boundary=\"b\"",
                             "boundary=\"a\"")}},
     nullptr,
     false,
     {{"File/Kitob.mht", "archive-boundary-mismatch"}},
     Shows::kTarget},
    {"ArchiveCutShort",
     "Kitob.mht",
     {{"Kitob.mht", Replaced(ArchiveOf(Part("text/html", "page.html", OneColourPage(kTarget))), "--b--\r\n", "")}},
     nullptr,
     false,
     {{"File/Kitob.mht", "archive-unclosed"}},
     Shows::kTarget},
    {"JunkInAnArchivesBase64",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveOf("--b\r\nContent-Type: text/html\r\nContent-Location: page.html\r\n"
                              "Content-Transfer-Encoding: base64\r\n\r\n" +
                              WithJunk(Base64(OneColourPage(kTarget))) + "\r\n")}},
     nullptr,
     false,
     {{"File/Kitob.mht", "archive-base64-junk"}},
     Shows::kTarget},
    {"PlainPageAsArchive",
     "Oddiy.mht",
     {{"Oddiy.mht", OneColourPage(kTarget)}},
     nullptr,
     false,
     {{"File/Oddiy.mht", "plain-page-archive"}},
     Shows::kTarget},
    {"ArchiveWithNoPage",
     "Siqilgan.mht",
     {{"Siqilgan.mht", ArchiveOf(Part("application/zip", "a.zip", "PK"))}},
     nullptr,
     false,
     {{"File/Siqilgan.mht", "archive-no-page"}},
     Shows::kOwnPage},
    {"ArchiveOfAPicture",
     "Rasm.mht",
     {{"Rasm.mht", ArchiveOf(Part("image/gif", "rasm.gif", "GIF89a"))}},
     nullptr,
     false,
     {{"File/Rasm.mht", "archive-no-html"}},
     Shows::kNotOurPage},
    {"PartNeverUsed",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveOf(Part("text/html", "page.html", OneColourPage(kTarget)) +
                              Part("image/gif", "ortiqcha.gif", "GIF89a"))}},
     nullptr,
     false,
     {{"File/Kitob.mht", "part-never-used"}},
     Shows::kTarget},
    {"Document",
     "hujjat.doc",
     {{"hujjat.doc", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8)}},
     nullptr,
     false,
     {{"File/Index.html", "document"}},
     Shows::kOwnPage},
    // The view shows no font by itself: it is offered to the desktop's program as a document is.
    {"Font",
     "shrift.ttf",
     {{"shrift.ttf", std::string("\0\1\0\0\0\x0e\0\x80", 8)}},
     nullptr,
     false,
     {{"File/Index.html", "document"}},
     Shows::kOwnPage},
    {"Program",
     "ornat.exe",
     {{"ornat.exe", std::string("MZ\x90\0\3\0\0\0", 8)}},
     nullptr,
     false,
     {{"File/Index.html", "program"}},
     Shows::kOwnPage},
    // A saved letter would be read by the view's own archive loader, outside the book's
    // walls; it is shown as the text it is, and the check has nothing to say of it.
    {"Letter",
     "xat.eml",
     {{"xat.eml", "From: muallif@kitob\r\nSubject: Salom\r\n\r\nAziz o'quvchi, kitobimizga xush kelibsiz.\r\n"}},
     nullptr,
     false,
     {},
     Shows::kText},
    {"OutOfFile",
     "../Tashqi.html",
     {},
     [](const fs::path& book) { Write(book / "Tashqi.html", OneColourPage(kTarget)); },
     false,
     {{"File/Index.html", "outside-file"}},
     Shows::kOwnPage},
    {"LinkOutOfFile",
     "Havola.html",
     {},
     [](const fs::path& book) {
       Write(book / "Tashqi.html", OneColourPage(kTarget));
       fs::create_symlink("../Tashqi.html", book / "File/Havola.html");
     },
     false,
     {{"File/Index.html", "outside-file"}, {"File/Havola.html", "link-out-of-file"}},
     Shows::kOwnPage},
    {"ToTheWeb", "http://127.0.0.1:PORT/", {}, nullptr, false, {{"File/Index.html", "web-link"}}, Shows::kOwnPage},
    // The maker's disk: through its File, the book's own file beyond it; elsewhere, not the book.
    {"ToTheMakersDiskThroughFile",
     "file:///D:/x/File/Bob1.html",
     {{"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {},
     Shows::kTarget},
    {"ToADrivePathThroughFile",
     "C:\\Kitob\\File\\Bob1.html",
     {{"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {},
     Shows::kTarget},
    {"MakersBaseThroughFile",
     "Bob2.html",
     {{"Bob2.html",
       "<base href=\"file:///C:/Kitob/File/\">" +
           OneColourPage(kTarget, "<img src=\"rasm.svg\" style=\"position:absolute;left:700px;top:500px\">")},
      {"rasm.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>"}},
     nullptr,
     false,
     {},
     Shows::kTarget},
    {"ToTheMakersDiskBesideFile",
     "file:///C:/Kitob/Bob1.html",
     {{"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {{"File/Index.html", "web-link"}},
     Shows::kOwnPage},
    {"ClimbingOutOfTheMakersFile",
     "file:///C:/K/File/../../etc/passwd",
     {},
     nullptr,
     false,
     {{"File/Index.html", "web-link"}},
     Shows::kOwnPage},
    {"FileUrlIntoTheBook",
     "file://BOOK/File/Bob1.html",
     {{"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {},
     Shows::kTarget},
    // The page shows; what it would take from the web it does not get.
    {"OutsideResource",
     "Bob1.html",
     {{"Bob1.html",
       OneColourPage(
           kTarget,
           "<img src=\"http://127.0.0.1:PORT/rasm.png\" style=\"position:absolute;left:700px;top:500px;width:8px;height:8px\">")}},
     nullptr,
     false,
     {{"File/Bob1.html", "outside-resource"}},
     Shows::kTarget},
    {"ArchiveAsResource",
     "Bob1.html",
     {{"Bob1.html",
       OneColourPage(kTarget,
                     "<img src=\"Kitob.mht\" style=\"position:absolute;left:700px;top:500px;width:8px;height:8px\">")},
      {"Kitob.mht", OneColourArchive(kHomeColour)}},
     nullptr,
     false,
     {{"File/Bob1.html", "archive-as-resource"}},
     Shows::kTarget},
    {"CharsetUndeclared",
     "Bob1.html",
     {{"Bob1.html", PaintedIfReadIn("windows-1251", "", "\xCA\xE8\xF2\xEE\xE1 \xF2\xE0\xF0\xE8\xF5\xE8")}},
     nullptr,
     false,
     {{"File/Bob1.html", "charset-undeclared"}},
     Shows::kTarget},
    {"CharsetConflict",
     "Bob1.html",
     {{"Bob1.html", PaintedIfReadIn("utf-8", "<meta charset=\"utf-8\"><meta charset=\"windows-1251\">",
                                    "\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1")}},
     nullptr,
     false,
     {{"File/Bob1.html", "charset-conflict"}},
     Shows::kTarget},
    // Read as it declares itself, so its letters come garbled.
    {"CharsetGarbled",
     "Bob1.html",
     {{"Bob1.html", PaintedIfReadIn("utf-8", "<meta charset=\"utf-8\">", "\xCA\xE8\xF2\xEE\xE1")}},
     nullptr,
     false,
     {{"File/Bob1.html", "charset-garbled"}},
     Shows::kTarget},
    // The page shows whole: the viewer shows no page's icon anywhere.
    {"MissingIcon",
     "Bob1.html",
     {{"Bob1.html", "<link rel=\"shortcut icon\" href=\"favicon.ico\">" + OneColourPage(kTarget)}},
     nullptr,
     false,
     {{"File/Bob1.html", "missing-icon"}},
     Shows::kTarget},
    // What only the old engine's other branch would load is never fetched.
    {"ConditionalBranchDropped",
     "Bob1.html",
     {{"Bob1.html",
       OneColourPage(kTarget, "<!--[if !IE]><!--><img src=\"http://127.0.0.1:PORT/rasm.png\"><!--<![endif]-->")}},
     nullptr,
     false,
     {},
     Shows::kTarget},
    // The page opens, at its top.
    {"MissingAnchor",
     "Bob1.html#yoq",
     {{"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {{"File/Index.html", "missing-anchor"}},
     Shows::kTarget},
    // Our page saying the file is no web page, where the view would show a blank page.
    {"PictureSavedAsAPage",
     "Rasm.html",
     {{"Rasm.html", SmallPng()}},
     nullptr,
     false,
     {{"File/Index.html", "not-a-page"}},
     Shows::kOwnPage},
    {"PageOfZeros",
     "Nol.html",
     {{"Nol.html", std::string(2048, '\0')}},
     nullptr,
     false,
     {{"File/Nol.html", "nul-page"}},
     Shows::kBlank},
    {"PictureDrawn",
     "Bob1.html",
     {{"Bob1.html", PaintedIfPicture("rasm.png", false)}, {"rasm.png", SmallPng()}},
     nullptr,
     false,
     {},
     Shows::kTarget},
    {"EmptyPicture",
     "Bob1.html",
     {{"Bob1.html", PaintedIfPicture("rasm.png", true)}, {"rasm.png", ""}},
     nullptr,
     false,
     {{"File/Bob1.html", "picture-broken"}},
     Shows::kTarget},
    {"PictureOfAPage",
     "Bob1.html",
     {{"Bob1.html", PaintedIfPicture("Bob2.html", true)}, {"Bob2.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {{"File/Bob1.html", "picture-broken"}},
     Shows::kTarget},
    {"WindowsMetafile",
     "Bob1.html",
     {{"Bob1.html", PaintedIfPicture("chizma.wmf", true)}, {"chizma.wmf", kWmf}},
     nullptr,
     false,
     {{"File/Bob1.html", "picture-broken"}},
     Shows::kTarget},
    {"EnhancedMetafile",
     "Bob1.html",
     {{"Bob1.html", PaintedIfPicture("chizma.emf", true)}, {"chizma.emf", kEmf}},
     nullptr,
     false,
     {{"File/Bob1.html", "picture-broken"}},
     Shows::kTarget},
    {"PictureInArchive",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveWithPicture("base64", Base64(Picture("png")), true)}},
     nullptr,
     false,
     {},
     Shows::kPictureDrawn},
    {"PartInAnEncodingUnknown",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveWithPicture("x-gzip64", Base64(Picture("png")), true)}},
     nullptr,
     false,
     {{"File/Kitob.mht", "part-encoding-unknown"}},
     Shows::kPictureNotDrawn},
    // The archive ends half way through its last part, a picture.
    {"PngCutOff",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveWithPicture("base64", Base64(Half(Picture("png"))), false)}},
     nullptr,
     false,
     {{"File/Kitob.mht", "picture-cut-off"}},
     Shows::kPictureNotDrawn},
    {"JpegCutOff",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveWithPicture("base64", Base64(Half(Picture("jpeg"))), false)}},
     nullptr,
     false,
     {{"File/Kitob.mht", "picture-cut-off"}},
     Shows::kPictureNotDrawn},
    {"FlashEmbed",
     "Bob1.html",
     {{"Bob1.html", Placed("<embed src=\"kino.swf\" width=\"200\" height=\"150\">")}, {"kino.swf", kFlashMovie}},
     nullptr,
     false,
     {{"File/Bob1.html", "flash"}},
     Shows::kOurBox},
    {"FlashObject",
     "Bob1.html",
     {{"Bob1.html", Placed(kFlashObject + "<embed src=\"kino.swf\"></object>")}, {"kino.swf", kFlashMovie}},
     nullptr,
     false,
     {{"File/Bob1.html", "flash"}},
     Shows::kOurBox},
    // The page's own fallback for those without Flash shows, as it does in any browser.
    {"FlashObjectWithItsFallback",
     "Bob1.html",
     {{"Bob1.html", Placed(kFlashObject + "<div style=\"width:64px;height:64px;background:#2040c0\"></div></object>")},
      {"kino.swf", kFlashMovie}},
     nullptr,
     false,
     {},
     Shows::kPictureDrawn},
    // No decoder plays these bytes, here or anywhere.
    {"MediaPlayerObject",
     "Bob1.html",
     {{"Bob1.html", Placed(kPlayerObject + "kuy.wma\"></object>")}, {"kuy.wma", std::string(4096, '\x5a')}},
     nullptr,
     false,
     {{"File/Bob1.html", "media-decoder"}},
     Shows::kOurBox},
    {"MediaPlayerObjectOfNothing",
     "Bob1.html",
     {{"Bob1.html", Placed(kPlayerObject + "yoq.wmv\"></object>")}},
     nullptr,
     false,
     {{"File/Bob1.html", "missing-target"}},
     Shows::kOurBox},
    // Played within a page, but not opened alone: offered as a document is.
    {"LinkToAnAvi",
     "film.avi",
     {{"film.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16)}},
     nullptr,
     false,
     {{"File/Index.html", "media-offered"}},
     Shows::kOwnPage},
    {"LinkToAnMpeg",
     "film.mpg",
     {{"film.mpg", std::string("\0\0\1\xba", 4)}},
     nullptr,
     false,
     {{"File/Index.html", "media-offered"}},
     Shows::kOwnPage},
    {"LinkToAWebm",
     "film.webm",
     {{"film.webm", "\x1a\x45\xdf\xa3"}},
     nullptr,
     false,
     {{"File/Index.html", "media-decoder"}},
     Shows::kNotOurPage},
    {"NamesDifferByCase",
     "Bob1.html",
     {{"Bob1.html", OneColourPage(kTarget)}, {"BOB1.html", OneColourPage(kHomeColour)}},
     nullptr,
     false,
     {{"", "names-differ-by-case"}},
     Shows::kTarget},
    {"NameNotPortable",
     "Savol%3F.html",
     {{"Savol?.html", OneColourPage(kTarget)}},
     nullptr,
     false,
     {{"File/Savol?.html", "name-not-portable"}},
     Shows::kTarget},
    {"Unreachable",
     "Bob1.html",
     {{"Bob1.html", OneColourPage(kTarget)}, {"Yolgiz.html", OneColourPage(kHomeColour)}},
     nullptr,
     false,
     {{"File/Yolgiz.html", "unreachable"}},
     Shows::kTarget},
    {"FromAnArchiveBesideIt",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveHolding(PageLinkingTo(kArchivePage, "Bob1.html"))}, {"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     true,
     {},
     Shows::kTarget},
    {"FromAnArchiveToNothing",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveHolding(PageLinkingTo(kArchivePage, "Bob9.html"))}},
     nullptr,
     true,
     {{"File/Kitob.mht", "missing-target"}},
     Shows::kOwnPage},
    // An archive's page on its maker's disk: through its File, the book's own file beyond it, as
    // a URL, a drive path or under the page's <base>; beside File, not the book.
    {"FromAnArchiveToTheMakersDiskThroughFile",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveHolding(PageLinkingTo(kArchivePage, "file:///D:/x/File/Bob1.html"))},
      {"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     true,
     {},
     Shows::kTarget},
    {"FromAnArchiveByADrivePathThroughFile",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveHolding(PageLinkingTo(kArchivePage, "C:\\Kitob\\File\\Bob1.html"))},
      {"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     true,
     {},
     Shows::kTarget},
    {"FromAnArchiveUnderTheMakersBase",
     "Kitob.mht",
     {{"Kitob.mht",
       ArchiveHolding("<base href=\"file:///C:/Kitob/File/\">" + PageLinkingTo(kArchivePage, "Bob1.html"))},
      {"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     true,
     {},
     Shows::kTarget},
    {"FromAnArchiveToTheMakersDiskBesideFile",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveHolding(PageLinkingTo(kArchivePage, "file:///C:/Kitob/Bob1.html"))},
      {"Bob1.html", OneColourPage(kTarget)}},
     nullptr,
     true,
     {{"File/Kitob.mht", "outside-file"}},
     Shows::kOwnPage},
    {"NotInArchive",
     "Kitob.mht",
     {{"Kitob.mht", ArchiveHolding(PageLinkingTo(kArchivePage, "cid:yoq@kitob"))}},
     nullptr,
     true,
     {{"File/Kitob.mht", "not-in-archive"}},
     Shows::kOwnPage},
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

// A white view below the toolbar with nothing on it.
::testing::AssertionResult BlankIsShown(const Image& screen) {
  if (!ToolbarIsDrawn(screen)) return ::testing::AssertionFailure() << "the toolbar does not show";
  if (OwnPageIsShown(screen)) return ::testing::AssertionFailure() << "one of the viewer's own pages is shown";
  for (int y = kToolbarHeight + 1; y < kScreenHeight; y += 4)
    for (int x = 0; x < kScreenWidth; x += 4)
      if (Rgb p = screen.At(x, y); p != kOwnPageColour)
        return ::testing::AssertionFailure() << "the view is " << p << " at " << x << "," << y << ", not white";
  return ::testing::AssertionSuccess();
}

class AgreementTest : public KitobTest, public ::testing::WithParamInterface<AgreementCase> {};

TEST_P(AgreementTest, TheViewerShowsWhatTheCheckPredicted) {
  const AgreementCase& c = GetParam();
  // A port that answers nobody, for a link to the web that must lead nowhere.
  LoopbackListener listener;
  const std::string port = std::to_string(listener.port());
  std::vector<Page> pages = c.pages;
  for (Page& page : pages) page.html = Replaced(page.html, "PORT", port);
  BookFolder book = BookFolder::WithPages(KITOB_EXE, {});
  const std::string link = Replaced(Replaced(c.link, "PORT", port), "BOOK", book.folder().string());
  pages.push_back({"Index.html", PageLinkingTo(kHomeColour, link)});
  for (const char* other : {"Mundarija.mht", "Adabiyotlar.html", "MuALLIFLAR.html"})
    if (!std::any_of(pages.begin(), pages.end(), [&](const Page& p) { return p.file_name == other; }))
      pages.push_back(
          {other, std::string(other).ends_with(".mht") ? OneColourArchive(kHomeColour) : OneColourPage(kHomeColour)});
  for (const Page& page : pages) Write(book.folder() / "File" / page.file_name, page.html);
  if (c.more) c.more(book.folder());

  Report report = CheckBook(book.folder());
  if (c.findings.empty())
    for (const Finding& f : report.findings) ADD_FAILURE() << "the check finds " << f.code << " at " << f.file;
  for (const Expected& expected : c.findings)
    EXPECT_TRUE(std::any_of(
        report.findings.begin(), report.findings.end(),
        [&](const Finding& f) { return f.code == expected.code && (!*expected.file || f.file == expected.file); }))
        << "the check does not find " << expected.code << " at " << expected.file << ":\n"
        << ReportText(report);

  ASSERT_TRUE(Launch(std::move(book)));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  if (c.throughArchive) {
    ASSERT_TRUE(WaitForPage(kArchivePage, Toolbar::kShown));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  ::testing::AssertionResult seen = ::testing::AssertionFailure();
  switch (c.shows) {
    case Shows::kTarget:
      EXPECT_TRUE(WaitForPage(kTarget, Toolbar::kShown)) << "the check predicted the page itself";
      break;
    case Shows::kText:
      EXPECT_TRUE(WaitUntil([&] { return bool(seen = PlainTextIsShown(GrabScreen(display()))); }, kTimeout))
          << "the check predicted the text itself: " << seen.message();
      break;
    case Shows::kOwnPage:
      EXPECT_TRUE(WaitForOwnPage()) << "the check predicted a page saying why the link leads nowhere";
      break;
    case Shows::kBlank:
      EXPECT_TRUE(WaitUntil([&] { return bool(seen = BlankIsShown(GrabScreen(display()))); }, kTimeout))
          << "the check predicted a blank page: " << seen.message();
      EXPECT_FALSE(WaitUntil([&] { return bool(OwnPageIsShown(GrabScreen(display()))); }, kSettleTime))
          << "the check predicted a blank page, not a page of ours";
      break;
    case Shows::kPictureDrawn:
    case Shows::kPictureNotDrawn: {
      ASSERT_TRUE(WaitForPage(kTarget, Toolbar::kShown));
      // The page is laid out below the toolbar.
      const int x = kShownPicture.x + kShownPicture.width / 2;
      const int y = kToolbarHeight + kShownPicture.y + kShownPicture.height / 2;
      if (c.shows == Shows::kPictureDrawn)
        EXPECT_TRUE(WaitForPixel(x, y, kPictureColour)) << "the check predicted the picture drawn";
      else
        EXPECT_FALSE(WaitUntil([&] { return PixelAt(x, y) == kPictureColour; }, kSettleTime))
            << "the check predicted the picture not drawn";
      break;
    }
    case Shows::kOurBox:
      ASSERT_TRUE(WaitForPage(kTarget, Toolbar::kShown));
      // Within its padding, clear of its words and its button.
      EXPECT_TRUE(WaitForPixel(kShownPicture.x + 5, kToolbarHeight + kShownPicture.y + 5, kBoxColour))
          << "the check predicted our box in the element's place";
      break;
    case Shows::kNotOurPage: {
      auto leftHome = [&] {
        Image screen = GrabScreen(display());
        return ToolbarIsDrawn(screen) && !PageIsLaidOut(screen, kHomeColour, Toolbar::kShown);
      };
      ASSERT_TRUE(WaitUntil(leftHome, kTimeout)) << "the view did not leave the start page";
      EXPECT_FALSE(WaitUntil([&] { return bool(OwnPageIsShown(GrabScreen(display()))); }, kSettleTime))
          << "the check predicted what the view shows by itself, not a page of ours";
      break;
    }
  }
  EXPECT_TRUE(listener.Connections().empty()) << "the view reached for the web";
}

INSTANTIATE_TEST_SUITE_P(Books, AgreementTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
