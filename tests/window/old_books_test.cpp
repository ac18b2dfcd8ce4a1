// Books as their makers wrote them for the platform's web control: pages that declare no
// character set, references with "\" between folders, the old engine's conditional comments,
// file names in windows-1251. Each page judges what it got and shows a colour for it.
#include <sstream>

#include "Png.h"
#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kLinkingColour{0x40, 0x60, 0xa0};
constexpr Rgb kBackgroundColour{0x30, 0x30, 0xc0};
constexpr Rgb kStyleSheetPictureColour{0xc0, 0x90, 0x30};

// A page in whatever bytes `body` is written in, declaring nothing, whose script turns it
// kAsExpected when `verdict` holds once everything it uses has loaded, else kNotAsExpected.
std::string JudgingPage(const std::string& body, const std::string& verdict) {
  std::ostringstream page;
  page << "<html><head><script>window.onload = function () { var ok = false; try { ok = " << verdict
       << "; } catch (e) {} document.body.style.background = ok ? '" << kAsExpected << "' : '" << kNotAsExpected
       << "'; };</script></head>\n<body style=\"margin:0;background:" << kTryingColour << "\">" << body
       << "</body></html>\n";
  return page.str();
}

std::string TextIs(const std::string& id, const std::string& escaped) {
  return "document.getElementById('" + id + "').textContent === '" + escaped + "'";
}

std::string Picture(Rgb colour) {
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><rect width=\"20\" height=\"20\" fill=\""
      << colour << "\"/></svg>";
  return svg.str();
}

// Reached by "\" from the start page: what it names with "\" from its subfolder, and its own
// address, which has "/" so that its relative references resolve from its real folder.
constexpr Rect kBackgroundArea{700, 100, 200, 200};
// Painted with a picture the style sheet names relative to its own folder.
constexpr Rect kStyleSheetPictureArea{700, 350, 200, 100};

std::vector<Page> BackslashBook(const std::string& link) {
  std::ostringstream body;
  body << "<img id=\"rasm\" src=\"rasm\\yashil.svg\"><img id=\"yuqori\" src=\"..\\rasm\\yuqori.svg\">"
       << "<link rel=\"stylesheet\" href=\"css\\uslub.css\"><script src=\"js\\menyu.js\"></script>"
       << "<p id=\"css\">css</p><table background=\"rasm\\fon.svg\" style=\"position:absolute;left:"
       << kBackgroundArea.x << "px;top:" << kBackgroundArea.y << "px;width:" << kBackgroundArea.width
       << "px;height:" << kBackgroundArea.height
       << "px\"><tr><td></td></tr></table><div id=\"nuqta\" style=\"position:absolute;left:" << kStyleSheetPictureArea.x
       << "px;top:" << kStyleSheetPictureArea.y << "px;width:" << kStyleSheetPictureArea.width
       << "px;height:" << kStyleSheetPictureArea.height << "px\"></div>";
  const std::string verdict =
      "document.getElementById('rasm').naturalWidth > 0 && document.getElementById('yuqori').naturalWidth > 0 && "
      "getComputedStyle(document.getElementById('css')).color === 'rgb(1, 2, 3)' && window.menyu === 1 && "
      "/\\/File\\/sub\\/bob3\\.html$/.test(location.pathname)";
  return {{"Index.html", PageLinkingTo(kLinkingColour, link)},
          {"sub/bob3.html", JudgingPage(body.str(), verdict)},
          {"sub/rasm/yashil.svg", Picture(kAsExpected)},
          {"sub/rasm/fon.svg", Picture(kBackgroundColour)},
          {"rasm/yuqori.svg", Picture(kAsExpected)},
          {"sub/css/uslub.css", "#css { color: rgb(1, 2, 3) } #nuqta { background: url(nuqta.svg) }"},
          {"sub/css/nuqta.svg", Picture(kStyleSheetPictureColour)},
          {"sub/js/menyu.js", "window.menyu = 1;"}};
}

// An archive as a word processor of the time saved it: its page in a folder of the maker's
// machine, a picture named by a relative location that climbs above the page, and the page's
// references to it and to a picture the archive lacks (which lies beside the archive, and must
// not be taken from there), with "\\" and with "/".
std::string ArchiveOfItsTime(const std::string& root_location) {
  const std::string verdict =
      "document.getElementById('bor').naturalWidth > 0 && document.getElementById('bor2').naturalWidth > 0 && "
      "document.getElementById('yoq').naturalWidth === 0 && document.getElementById('yoq2').naturalWidth === 0";
  const std::string page = JudgingPage(
      "<img id=\"bor\" src=\"../../../x.svg\"><img id=\"bor2\" src=\"..\\..\\..\\x.svg\">"
      "<img id=\"yoq\" src=\"..\\..\\bs.svg\"><img id=\"yoq2\" src=\"../bs.svg\">",
      verdict);
  return "MIME-Version: 1.0\r\nContent-Type: multipart/related; type=\"text/html\"; boundary=\"=_part\"\r\n\r\n"
         "--=_part\r\nContent-Type: text/html\r\n" +
         (root_location.empty() ? std::string() : "Content-Location: " + root_location + "\r\n") + "\r\n" + page +
         "\r\n--=_part\r\nContent-Type: image/svg+xml\r\nContent-Location: ../../../x.svg\r\n\r\n" +
         Picture(kAsExpected) + "\r\n--=_part--\r\n";
}

std::vector<Page> ArchiveBook(const std::string& root_location) {
  return {{"Index.html", PageLinkingTo(kLinkingColour, "sub/Arxiv.mht")},
          {"sub/Arxiv.mht", ArchiveOfItsTime(root_location)},
          {"sub/bs.svg", Picture(kNotAsExpected)},
          {"bs.svg", Picture(kNotAsExpected)},
          {"x.svg", Picture(kAsExpected)}};
}

// A picture of four pixels, for a book's names that name pictures.
std::string SmallPng() {
  g_autoptr(GdkPixbuf) picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 4, 4);
  gdk_pixbuf_fill(picture, 0x20b020ff);
  return PngBytes(picture);
}

std::string AllLoaded(std::initializer_list<const char*> ids) {
  std::string verdict = "true";
  for (const char* id : ids) verdict += std::string(" && document.getElementById('") + id + "').naturalWidth > 0";
  return verdict;
}

struct OldBook {
  const char* name;
  std::vector<Page> pages;
  bool by_link;  // the page is reached from a linking start page
};

void PrintTo(const OldBook& book, std::ostream* out) { *out << book.name; }

const OldBook kOldBooks[] = {
    {"CyrillicIn1251Undeclared",
     {{"Index.html", JudgingPage("<h1 id=\"t\">\xA1\xE7\xE1\xE5\xEA\xE8\xF1\xF2\xEE\xED \xF2\xE0\xF0\xE8\xF5\xE8</h1>",
                                 TextIs("t",
                                        "\\u040e\\u0437\\u0431\\u0435\\u043a\\u0438\\u0441\\u0442\\u043e\\u043d "
                                        "\\u0442\\u0430\\u0440\\u0438\\u0445\\u0438"))}},
     false},
    {"LatinIn1252Undeclared",
     {{"Index.html", JudgingPage("<h1 id=\"t\">O\x91zbekiston tarixi, g\x92oya</h1>",
                                 TextIs("t", "O\\u2018zbekiston tarixi, g\\u2019oya"))}},
     false},
    {"Utf8Undeclared",
     {{"Index.html", JudgingPage("<h1 id=\"t\">O\xCA\xBBzbekiston \xD0\x8E\xD0\xB7\xD0\xB1\xD0\xB5\xD0\xBA</h1>",
                                 TextIs("t", "O\\u02bbzbekiston \\u040e\\u0437\\u0431\\u0435\\u043a"))}},
     false},
    {"ConditionalComments",
     {{"Index.html",
       JudgingPage("<!--[if IE]><p id=\"ie\">IE</p><![endif]--><!--[if lt IE 7]><p id=\"old\">old</p><![endif]-->"
                   "<![if !IE]><p id=\"other\">other</p><![endif]>"
                   "<!--[if gte IE 6]><style>#ie { color: rgb(1, 2, 3) }</style><![endif]-->",
                   "getComputedStyle(document.getElementById('ie')).color === 'rgb(1, 2, 3)' && "
                   "!document.getElementById('old') && !document.getElementById('other')")}},
     false},
    {"WordTextBoxShowsItsPictureFallback",
     {{"Index.html", JudgingPage("<!--[if gte vml 1]><v:shape id=\"_x0000_s1026\" type=\"#_x0000_t202\"><v:textbox>"
                                 "<![if !mso]><table id=\"box\" style=\"position:absolute;left:0;top:0;width:1024px;"
                                 "height:768px;background:#0c0\"><tr><td><![endif]><p id=\"izoh\">Izoh</p>"
                                 "<![if !mso]></td></tr></table><![endif]></v:textbox></v:shape><![endif]-->"
                                 "<![if !vml]><span id=\"rasm\">rasm</span><![endif]>",
                                 "!document.getElementById('box') && !document.getElementById('izoh') && "
                                 "!!document.getElementById('rasm')")}},
     false},
    // A lesson that shows markup as text: the page's words stay as written.
    {"MarkupShownAsTextKeepsItsWords",
     {{"Index.html", JudgingPage("<pre id=\"pre\">&lt;img src=\"file:///C:/Kitob/File/rasm.jpg\"&gt;</pre>"
                                 "<xmp id=\"xmp\"><a href=\"file:///C:/Kitob/File/bob.html\">bob</a></xmp>",
                                 "document.getElementById('pre').textContent === '<img "
                                 "src=\"file:///C:/Kitob/File/rasm.jpg\">' && "
                                 "document.getElementById('xmp').textContent === '<a "
                                 "href=\"file:///C:/Kitob/File/bob.html\">bob</a>'")}},
     false},
    // The old engine's calls, each used as the books of its time used them; a call this engine
    // lacked stopped the script before the verdict.
    {"OldEngineCallableCollections",
     {{"Index.html",
       JudgingPage("<form><input name=\"a\" value=\"1\"></form><form name=\"ikki\"><input name=\"javob\" "
                   "value=\"42\"><select name=\"s\"><option>x<option>y</select></form><table><tr><td>1<td "
                   "id=\"c\">2</table>",
                   "document.forms(1).elements('javob').value === '42' && document.forms('ikki') === "
                   "document.forms[1] && document.forms(1).s.options(1).text === 'y' && "
                   "document.getElementsByTagName('table')[0].rows(0).cells(1).id === 'c' && document.forms.length "
                   "=== 2 && Array.from(document.forms).length === 2")}},
     false},
    {"OldEngineFrames",
     {{"Index.html", JudgingPage("<iframe name=\"asosiy\" src=\"bob.html\"></iframe>",
                                 "frames('asosiy') === frames[0] && document.frames('asosiy') === frames[0] && "
                                 "document.frames.length === 1 && frames[0].document.parentWindow === frames[0]")},
      {"bob.html", "<p>bob</p>"}},
     false},
    {"OldEnginePositionsAndFilters",
     {{"Index.html",
       JudgingPage("<div id=\"d\" style=\"position:absolute;left:10px;top:20px;width:5em\">d</div><script>var d = "
                   "document.getElementById('d'); d.style.pixelLeft += 5; d.style.posTop = 30; d.style.posWidth = 6;"
                   " d.style.filter = 'alpha(opacity=50)'; var half = getComputedStyle(d).opacity;"
                   " d.filters.alpha.opacity = 25; d.filters.item('DXImageTransform.Microsoft.Alpha').enabled = true;"
                   " d.filters.blendTrans.apply(); d.filters.blendTrans.play(); d.filters.revealTrans.Apply();"
                   " d.filters.revealTrans.Play(); d.filters.revealTrans.Stop(); d.runtimeStyle.color = 'rgb(1, 2, 3)';"
                   "</script>",
                   "d.style.left === '15px' && d.offsetLeft === 15 && d.style.top === '30px' && d.style.width === "
                   "'6em' && half === '0.5' && getComputedStyle(d).opacity === '0.25' && d.filters.alpha.opacity === "
                   "25 && getComputedStyle(d).color === 'rgb(1, 2, 3)' && d.style.pixelTop === 30")}},
     false},
    {"OldEngineEventsAndExpressions",
     {{"Index.html",
       JudgingPage("<div id=\"d\" style=\"position:absolute\">d</div><script>var d = document.getElementById('d'), "
                   "clicks = 0; d.onclick = function () { clicks++; }; d.fireEvent('onclick', "
                   "document.createEventObject()); d.style.setExpression('left', 'document.body.clientWidth / 2');"
                   " document.selection.empty();</script>",
                   "clicks === 1 && d.style.left === document.body.clientWidth / 2 + 'px' && d.style.getExpression("
                   "'left') === 'document.body.clientWidth / 2' && document.selection.type === 'None' && "
                   "document.selection.createRange().text === '' && document.parentWindow === window")}},
     false},
    {"OldEngineInlineDeferredScript",
     {{"Index.html", JudgingPage("<script defer>window.later = !!document.getElementById('later');</script>"
                                 "<script>window.now = !document.getElementById('later');</script><p id=\"later\">",
                                 "window.later === true && window.now === true")}},
     false},
    {"OldEngineNavigate",
     {{"Index.html", "<script>window.navigate('bob.html');</script>"}, {"bob.html", JudgingPage("", "true")}},
     false},
    // Names as CDs and DOS tools left them on disk, while the pages name them in full.
    {"NamesAsCdsAndDosLeftThem",
     {{"Index.html", JudgingPage("<img id=\"cut\" src=\"rasm.jpeg\"><img id=\"foiz\" src=\"100%.png\">"
                                 "<img id=\"nuqta\" src=\"gul.png.\"><img id=\"qisqa\" src=\"Ikkinchi rasm.png\">",
                                 AllLoaded({"cut", "foiz", "nuqta", "qisqa"}))},
      {"RASM.JPE", SmallPng()},
      {"100%.png", SmallPng()},
      {"gul.png", SmallPng()},
      {"IKKINC~1.PNG", SmallPng()}},
     false},
    {"LinkToADosShortName",
     {{"Index.html", PageLinkingTo(kLinkingColour, "BOBBIR~1.HTM")}, {"Bobbirinchi.html", JudgingPage("", "true")}},
     true},
    {"ArchiveWhoseBoundaryNamesAnother",
     {{"Index.html", PageLinkingTo(kLinkingColour, "Arxiv.mht")},
      {"Arxiv.mht",
       "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"----=_NextPart_000\"\r\n\r\n"
       "------=_NextPart_001\r\nContent-Type: text/html\r\n\r\n" +
           JudgingPage("", "true") + "\r\n------=_NextPart_001--\r\n"}},
     true},
    {"BackslashLinkFromTheStartPage", BackslashBook("sub\\bob3.html"), true},
    {"BackslashLinkClimbingOutAndIn", BackslashBook("..\\File\\sub\\bob3.html"), true},
    {"ArchiveFromTheMakersDisk", ArchiveBook("file:///C:/Kitob/File/bob/page.htm"), true},
    {"ArchiveOfAWebPage", ArchiveBook("http://example.com/a/b/c/page.html"), true},
    // An archive's page that names its maker's disk through File shows the book's own picture
    // beyond that folder, as a drive path, a file: URL or under its <base>.
    {"ArchivePicturesFromItsMakersDisk",
     {{"Index.html", PageLinkingTo(kLinkingColour, "Arxiv.mht")},
      {"Arxiv.mht", ArchiveHolding(JudgingPage("<img id=\"yol\" src=\"C:\\Kitob\\File\\rasm.svg\">"
                                               "<img id=\"url\" src=\"file:///D:/x/File/rasm.svg\">",
                                               AllLoaded({"yol", "url"})))},
      {"rasm.svg", Picture(kAsExpected)}},
     true},
    {"ArchivePictureUnderItsMakersBase",
     {{"Index.html", PageLinkingTo(kLinkingColour, "Arxiv.mht")},
      {"Arxiv.mht", ArchiveHolding("<base href=\"file:///C:/Kitob/File/\">" +
                                   JudgingPage("<img id=\"rasm\" src=\"rasm.svg\">", AllLoaded({"rasm"})))},
      {"rasm.svg", Picture(kAsExpected)}},
     true},
    {"ArchiveWithoutLocations", ArchiveBook(""), true},
    {"NameIn1251",
     {{"Index.html", PageLinkingTo(kLinkingColour, "%D1%E9.html")}, {"\xD0\xA1\xD0\xB9.html", JudgingPage("", "true")}},
     true},
};

class OldBookTest : public KitobTest, public ::testing::WithParamInterface<OldBook> {};

TEST_P(OldBookTest, ShowsAsItsMakerMeantIt) {
  ASSERT_TRUE(LaunchWithPages(GetParam().pages));
  if (GetParam().by_link) {
    ASSERT_TRUE(WaitForPage(kLinkingColour, Toolbar::kHidden));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Rgb seen = PixelAt(kPageProbeX, kPageProbeY);
        return seen == kAsExpected || seen == kNotAsExpected;
      },
      kTimeout));
  EXPECT_EQ(PixelAt(kPageProbeX, kPageProbeY), kAsExpected);
  if (std::string(GetParam().name).starts_with("Backslash")) {
    const auto centre = [](Rect a) {
      return std::array<int, 2>{a.x + a.width / 2, kToolbarHeight + 1 + a.y + a.height / 2};
    };
    const auto [x, y] = centre(kBackgroundArea);
    EXPECT_EQ(PixelAt(x, y), kBackgroundColour) << "the table's background named with \\";
    const auto [css_x, css_y] = centre(kStyleSheetPictureArea);
    EXPECT_EQ(PixelAt(css_x, css_y), kStyleSheetPictureColour) << "the picture the style sheet names";
  }
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Books, OldBookTest, ::testing::ValuesIn(kOldBooks),
                         [](const auto& info) { return std::string(info.param.name); });

// A link to a file on the maker's own disk or network gets our page for links that leave the
// book, and the book stays open.
class MakersMachineLinkTest : public KitobTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MakersMachineLinkTest, GetsThePageForLinksOutOfTheBook) {
  ASSERT_TRUE(LaunchWithPages(
      {{"Index.html", PageLinkingTo(kLinkingColour, GetParam())}, {"bob.html", OneColourPage(kNotAsExpected)}}));
  ASSERT_TRUE(WaitForPage(kLinkingColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  EXPECT_TRUE(WaitForOwnPage());
  EXPECT_TRUE(SaidNothing());
}

// Beside the book's File, on the maker's network, or climbing out of File after it.
INSTANTIATE_TEST_SUITE_P(Links, MakersMachineLinkTest,
                         ::testing::Values("file:///C:/Kitob/bob.html", "C:\\Kitob\\bob.html",
                                           "file:///C:/K/File/../../etc/passwd", "\\\\server\\kitob\\File\\bob.html",
                                           "file://server/kitob/File/bob.html"));

// A page's reference to the maker's own disk through its File is the book's own file beyond
// that folder: a link to it opens it, a picture shows.
struct MakersDiskCase {
  const char* name;
  std::string index_body;  // in the start page, of kLinkingColour
  bool click;              // a link over kLinkArea leads to bob.html; otherwise a picture at kPictureArea
};

constexpr Rect kPictureArea{100, 100, 200, 200};

std::string MakersPicture(const std::string& src) {
  std::ostringstream img;
  img << "<img src=\"" << src << "\" style=\"position:absolute;left:" << kPictureArea.x << "px;top:" << kPictureArea.y
      << "px;width:" << kPictureArea.width << "px;height:" << kPictureArea.height << "px\">";
  return img.str();
}

std::string MakersLink(const std::string& href) {
  std::ostringstream a;
  a << "<a href=\"" << href << "\" style=\"position:absolute;left:" << kLinkArea.x << "px;top:" << kLinkArea.y
    << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height << "px;display:block\"></a>";
  return a.str();
}

const MakersDiskCase kMakersDisk[] = {
    {"BaseThroughFile", "<base href=\"file:///C:/Kitob/File/\">" + MakersLink("bob.html"), true},
    {"LinkThroughFile", MakersLink("file:///D:/x/File/bob.html"), true},
    {"DrivePathPicture", MakersPicture("C:\\Kitob\\File\\rasm.svg"), false},
    {"PictureBelowTheBase", "<base href=\"file:///c:/kitob/file/\">" + MakersPicture("rasm.svg"), false},
};

class MakersDiskTest : public KitobTest, public ::testing::WithParamInterface<MakersDiskCase> {};

TEST_P(MakersDiskTest, IsTheBooksOwnFileBeyondFile) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kLinkingColour, GetParam().index_body)},
                               {"bob.html", OneColourPage(kAsExpected)},
                               {"rasm.svg", Picture(kAsExpected)}}));
  ASSERT_TRUE(WaitForPage(kLinkingColour, Toolbar::kHidden));
  if (GetParam().click) {
    ClickAt(kLinkClickX, kLinkClickY);
    EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kAsExpected)) << "the book's own page beyond File";
  } else {
    EXPECT_TRUE(
        WaitForPixel(kPictureArea.x + kPictureArea.width / 2, kPictureArea.y + kPictureArea.height / 2, kAsExpected))
        << "the book's own picture beyond File";
  }
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Books, MakersDiskTest, ::testing::ValuesIn(kMakersDisk),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
