// Archives as the reader sees them: real rendering, read back as pixels.

#include "ArchiveOpening.h"
#include "OnScreen.h"
#include "Samples.h"

namespace {

// The position is in pixels from the top left of the visible view, as ColourAt reads it.
struct Spot {
  int x, y;
  Rgb colour;
};

// `write` gets the pictures in a fixed order and returns the archive's text. kGreen is in none of
// the pictures handed over, so a spot expecting it tests something the writer function puts into
// the archive itself.
struct Producer {
  const char* name;
  std::string (*write)(const std::vector<std::string>& images);
  std::vector<Spot> spots;
};

const Producer kProducers[] = {
    {"WordProcessor", WordSinglePage, {{20, 20, kRed}}},
    {"LegacyBrowser", LegacyBrowserArchive, {{20, 20, kRed}, {70, 20, kBlue}, {120, 20, kYellow}, {170, 20, kMagenta}}},
    {"ModernBrowser", ModernBrowserPage, {{20, 20, kRed}, {70, 20, kGreen}}},
    {"MailClient", MailWithPicture, {{20, 20, kRed}}},
    {"FoldedHeaders", FoldedHeadersPage, {{20, 20, kRed}, {70, 20, kBlue}}},
    {"LegacyBrowserFramedPage", LegacyBrowserFramedPage, {{20, 20, kRed}, {70, 20, kGreen}}},
};

// One run of the parameterised test: a producer together with the line endings its archive is
// saved with.
struct Shown {
  Producer producer;
  bool lfOnly;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown.
void PrintTo(const Shown& shown, std::ostream* out) {
  *out << shown.producer.name << (shown.lfOnly ? " LF" : " CR LF");
}

class ProducerOnScreen : public OnScreen, public testing::WithParamInterface<Shown> {};

TEST_P(ProducerOnScreen, EveryReferenceIsPaintedFromTheArchive) {
  // Writers tell the pictures apart by position alone, so a new one belongs at the end. Moving one
  // would change which colour lands on which spot.
  const std::vector<std::string> pictures = {SolidPng(kRed), SolidPng(kBlue), SolidPng(kYellow), SolidPng(kMagenta)};
  std::string text = GetParam().producer.write(pictures);
  // Folder and file name both hold a space and a percent sign, so an address escaped once too
  // often or too seldom would miss the file.
  Show(book_.Write(kStrangeFolder + "/File/Sahifa 1%.mht", GetParam().lfOnly ? WithLf(text) : text));
  for (const Spot& spot : GetParam().producer.spots) ExpectColour(spot.x, spot.y, spot.colour);
}

// Pairs each producer with both line endings, CR LF first: six producers give twelve runs.
std::vector<Shown> AllShown() {
  std::vector<Shown> all;
  for (const Producer& producer : kProducers)
    for (bool lfOnly : {false, true}) all.push_back({producer, lfOnly});
  return all;
}

// Test names may hold only letters, digits and underscores and must be unique, so the suffix is
// built here instead of taken from PrintTo, whose text has spaces. The first run is named
// WordProcessorCrLf.
INSTANTIATE_TEST_SUITE_P(Producers, ProducerOnScreen, testing::ValuesIn(AllShown()),
                         [](const testing::TestParamInfo<Shown>& info) {
                           return std::string(info.param.producer.name) + (info.param.lfOnly ? "Lf" : "CrLf");
                         });

// A page with one picture and whatever else a test needs, saved the way a
// word processor saves it.
std::string PageArchive(const std::string& html, const std::string& moreParts = "") {
  return "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n"
         "--b\nContent-Type: text/html; charset=utf-8\nContent-Location: file:///C:/Kitob/Mundarija.htm\n\n"
         "<!DOCTYPE html><html><head><style>body{margin:0;background:#fff}</style></head><body>" +
         html + "</body></html>\n" + moreParts + "--b--\n";
}

class ArchiveOnScreen : public OnScreen {};

TEST_F(ArchiveOnScreen, PageReadsInTheCharsetItsPartIsLabelledWith) {
  Show(book_.Write("File/Word.mht", WordSinglePage({SolidPng(kRed)})));
  // Js gives UTF-8 whatever the page's own charset, so the expected bytes are UTF-8 although the
  // page is windows-1251.
  EXPECT_EQ(view_.Js("document.getElementById('text').textContent"),
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBA\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0!");
  EXPECT_EQ(view_.Js("document.characterSet"), "windows-1251");
}

TEST_F(ArchiveOnScreen, AnchorsScrollWithinThePage) {
  // The target starts below 3000 pixels of empty space in a window 300 high, so blue can reach the
  // top only by scrolling. It is 400 high, more than the window, so the page is long enough to
  // bring its top edge to the top of the view.
  std::string root = (
      book_.Write("File/Uzun.mht", PageArchive("<a id=jump href='#end'>end</a><div style='height:3000px'></div>"
                                               "<div id=end style='height:400px;background:rgb(0,0,255)'></div>")));
  Show(root);
  view_.Js("document.getElementById('jump').click()");
  // A jump within the page starts no new load, so the test waits for the colour and not for a
  // load.
  ExpectColour(20, 20, kBlue);
  EXPECT_EQ(view_.Uri(), Address(root) + "#end");
  EXPECT_NE(view_.Js("scrollY"), "0");
}

// The outside addresses here name a domain that cannot exist, and the view's
// proxy is on 127.0.0.1: were they ever fetched, nothing would leave the
// machine, and the proxy would count the attempt.
TEST_F(ArchiveOnScreen, WhatTheArchiveLacksIsFetchedNeitherFromDiskNorNetwork) {
  // These files really exist under the names the page asks for, so falling back to the disk would
  // show up as red or blue.
  book_.Write("File/beside.png", SolidPng(kRed));
  book_.Write("File/beside.html", "<body style='background:rgb(0,0,255)'>");
  std::string besideUri = "file://" + book_.Path() + "/File/beside.png";
  // The elements stand side by side: relative at 0 to 40, absolute at 50 to 90, web at 100 to 140
  // and the frame at 150 to 250. The last picture's address is put together by the script, so it
  // appears nowhere in the archive's text and has to be stopped when it is requested. The
  // preconnect link leaves no trace on the page; only the count of network attempts in TearDown
  // can show it.
  Show(book_.Write(
      "File/Kam.mht",
      PageArchive(
          "<style>img,iframe{position:absolute;top:0;width:40px;height:40px;border:0}</style>"
          "<img id=relative src='beside.png' style='left:0'>"
          "<img id=absolute src='" +
          besideUri +
          "' style='left:50px'>"
          "<img id=web src='http://not-in-archive.invalid/beside.png' style='left:100px'>"
          "<link rel=preconnect href='https://not-in-archive.invalid'>"
          "<iframe id=frame src='beside.html' style='left:150px;width:100px'></iframe>"
          "<script>var late = new Image(); late.onerror = function() { document.title = 'blocked' };"
          "late.onload = function() { document.title = 'loaded' }; late.src = 'ht' + 'tp://not-in-archive.invalid/late.png';"
          "</script>")));
  // A picture that did not load has a natural width of 0, while the one beside the archive would
  // give 4.
  for (const char* id : {"relative", "absolute", "web"})
    EXPECT_EQ(view_.Js(std::string("document.getElementById('") + id + "').naturalWidth"), "0") << id;
  // ColourAt takes a single look. WaitForColour would use up all its tries here, since the colour
  // is meant to stay away.
  EXPECT_NE(view_.ColourAt(20, 20), kRed);
  EXPECT_NE(view_.ColourAt(70, 20), kRed);
  EXPECT_NE(view_.ColourAt(200, 20), kBlue);
  // The frame is not left blank: it holds a page that names the archive, and the outer page can
  // read it because both have the same origin.
  EXPECT_NE(view_.Js("document.getElementById('frame').contentDocument.getElementById('problem').textContent")
                .find("is not in the web archive Kam.mht"),
            std::string::npos);
  // The title is set by one of the two handlers, so this also proves that the request ended in an
  // error and was not left hanging.
  EXPECT_EQ(view_.Js("document.title"), "blocked");
}

TEST_F(ArchiveOnScreen, LinkToAPageNotInTheArchiveOpensTheFileBesideIt) {
  // The disk has bob1.html and the link says Bob1.html, so the letter-case rule must also hold for
  // a link that leaves the archive.
  book_.Write("File/bob1.html", "<body style='margin:0;background:rgb(0,0,255)'>");
  std::string root = book_.Write("File/Mundarija.mht", PageArchive("<a id=chapter href='Bob1.html'>1</a>"));
  Show(root);
  view_.Js("document.getElementById('chapter').click()");
  // The awaited address keeps the link's own spelling. Loads that end elsewhere on the way are
  // passed over by WaitForLoadAt.
  ScreenView::Loaded chapter = view_.WaitForLoadAt(AsLinked(book_.Path() + "/File/Bob1.html"));
  ASSERT_FALSE(chapter.failed) << chapter.error;
  ExpectColour(20, 20, kBlue);
  // The location shows the name as the disk spells it, not as the link does.
  EXPECT_EQ(view_.LocationName(), "bob1.html");
  view_.GoBack();
  EXPECT_EQ(view_.Uri(), Address(root)) << "going back skips the page that led on";
  EXPECT_EQ(view_.LocationName(), "Mundarija.mht");
}

TEST_F(ArchiveOnScreen, AbsoluteLinkOutOfTheArchiveGoesWhereItPointsInsideTheBook) {
  book_.Write("File/Boshqa/boshqa.html", "<body style='margin:0;background:rgb(255,255,0)'>");
  // The link holds the full path on this machine, unlike the page's own C:/Kitob address, and
  // again differs from the disk in letter case.
  std::string root = (book_.Write(
      "File/Havola.mht",
      PageArchive("<a id=away href='file://" + book_.Path() + "/File/Boshqa/Boshqa.html'>away</a>")));
  Show(root);
  view_.Js("document.getElementById('away').click()");
  ScreenView::Loaded away = view_.WaitForLoadAt(AsLinked(book_.Path() + "/File/Boshqa/Boshqa.html"));
  ASSERT_FALSE(away.failed) << away.uri << ": " << away.error;
  ExpectColour(20, 20, kYellow);
  EXPECT_EQ(view_.LocationName(), "boshqa.html");
}

TEST_F(ArchiveOnScreen, NoLinkLeadsOutOfTheBooksFolder) {
  // The target exists, so the load can fail only for where it lies. It is beside File, the folder
  // of the opened archive, and not inside it.
  book_.Write("Boshqa/boshqa.html", "<body style='margin:0;background:rgb(255,255,0)'>");
  std::string root = (book_.Write(
      "File/Havola.mht", PageArchive("<a id=away href='file://" + book_.Path() + "/Boshqa/boshqa.html'>away</a>")));
  Show(root);
  view_.Js("document.getElementById('away').click()");
  ScreenView::Loaded away = view_.WaitForLoadAt(Address(book_.Path() + "/Boshqa/boshqa.html"));
  ASSERT_TRUE(away.failed);
  EXPECT_NE(away.error.find("lies outside the book's folder"), std::string::npos) << away.error;
}

TEST_F(ArchiveOnScreen, ScriptsRunAndReadTheirOwnArchive) {
  Show(book_.Write(
      "File/Skript.mht",
      PageArchive("<script>fetch('Mundarija_files/data.txt').then(r => r.text())"
                  ".then(t => { document.title = t }, e => { document.title = 'failed: ' + e })</script>",
                  "--b\nContent-Type: text/plain\nContent-Location: file:///C:/Kitob/Mundarija_files/data.txt\n\n"
                  "from the archive\n")));
  // The fetch may finish after the load has ended, so the title is polled while empty. Each
  // ColourAt runs the main loop until a snapshot is taken, which gives the page time to go on. A
  // failed fetch sets a title too, ending the loop early and putting its reason into the test's
  // message.
  std::string title;
  for (int tries = 0; tries < 50 && (title = view_.Js("document.title")).empty(); ++tries) view_.ColourAt(0, 0);
  EXPECT_EQ(title, "from the archive");
}

TEST_F(ArchiveOnScreen, FramesOfOneSiteScriptEachOther) {
  Show(book_.Write(
      "File/Ramka.mht",
      PageArchive("<iframe id=frame src='Mundarija_files/frame.htm'></iframe>",
                  "--b\nContent-Type: text/html\nContent-Location: file:///C:/Kitob/Mundarija_files/frame.htm\n\n"
                  "<p id=inside>inside the frame</p>\n")));
  // Across origins contentDocument would be null and the script would fail, so getting the text
  // shows that both pages share one origin.
  EXPECT_EQ(view_.Js("document.getElementById('frame').contentDocument.getElementById('inside').textContent"),
            "inside the frame");
}

// `text` need only occur somewhere in what is shown, be it the file's own words or part of the
// explanation.
struct Damaged {
  const char* name;
  const char* fileName;
  std::string content;
  const char* heading;  // null when the file's own content is shown
  const char* text;
};

// Prints the name alone, keeping the raw bytes of `content` out of the test's report.
void PrintTo(const Damaged& damaged, std::ostream* out) {
  *out << damaged.name;
}

// The junk content is given its length, 9, because it starts with a zero byte: taken as a C string
// it would be empty and repeat the first case. The byte order mark is a literal of its own, since
// the C of "Content" is a hex digit and would be read as part of the escape before it. With
// boundary b the delimiter is "--b": one dash too few is still read as a delimiter, two too many
// are not.
const Damaged kDamaged[] = {
    {"Empty", "Bo'sh.mht", "", "Ko\xCA\xBBrsatib bo\xCA\xBBlmadi: Bo'sh.mht", "The file is empty."},
    {"NeitherMimeNorHtml", "Axlat.mht", std::string("\x00\x01 junk \xff", 9), "Ko\xCA\xBBrsatib bo\xCA\xBBlmadi: Axlat.mht",
     "The file is neither a web archive nor a web page"},
    {"NothingAWebViewShows", "Siqilgan.mht",
     "Content-Type: multipart/related; boundary=b\n\n--b\nContent-Type: application/zip\n\nPK\n--b--\n",
     "Ko\xCA\xBBrsatib bo\xCA\xBBlmadi: Siqilgan.mht",
     "The web archive holds nothing a web view can show, only 1 other part."},
    {"NoWebPageButPlainText", "Izoh.mht",
     "Content-Type: multipart/related; boundary=b\n\n--b\nContent-Type: text/plain\n\nfaqat matn\n--b--\n", nullptr,
     "faqat matn"},
    {"FirstDelimiterOneDashShort", "Chiziq.mht",
     "Content-Type: multipart/related; boundary=b\n\n-b\nContent-Type: text/html\n\n<p>found again</p>\n--b--\n",
     nullptr, "found again"},
    {"FirstDelimiterWrong", "Chiziqlar.mht",
     "Content-Type: multipart/related; boundary=b\n\n----b\nContent-Type: text/html\n\n<p>lost</p>\n--b--\n",
     "Ko\xCA\xBBrsatib bo\xCA\xBBlmadi: Chiziqlar.mht", "ajratuvchi chiziq"},
    {"Truncated", "Yarim.mht",
     "Content-Type: multipart/related; boundary=b\n\n--b\nContent-Type: text/html\n\n<p>half a pa", nullptr,
     "half a pa"},
    {"PlainHtmlNamedMht", "Oddiy.mht", "<html><body><p>plain page</p></body></html>", nullptr, "plain page"},
    {"ByteOrderMarkAndNoCloseDelimiter", "Belgi.mht",
     "\xEF\xBB\xBF"
     "Content-Type: multipart/related; boundary=b\n\n--b\nContent-Type: text/html\n\n<p>marked</p>\n",
     nullptr, "marked"},
};

class DamagedOnScreen : public OnScreen, public testing::WithParamInterface<Damaged> {};

TEST_P(DamagedOnScreen, ShowsWhatIsThereOrWhatIsWrong) {
  // Show also demands that the load did not fail, so a file that cannot be shown must still end in
  // a page of its own and not in the engine's failure page.
  Show(book_.Write(std::string("File/") + GetParam().fileName, GetParam().content));
  std::string shown = view_.Js("document.body.innerText");
  if (GetParam().heading) {
    EXPECT_NE(shown.find(GetParam().heading), std::string::npos) << shown;
  }
  EXPECT_NE(shown.find(GetParam().text), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedOnScreen, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<Damaged>& info) { return info.param.name; });

TEST_F(ArchiveOnScreen, PictureAloneIsShownAsAPicture) {
  Show(book_.Write("File/Xarita.mht", PictureOnlyArchive({SolidPng(kBlue)})));
  // One picture, 4 pixels wide as SolidPng makes it. Stopping here when there is none matters, as
  // the text of a script error would make std::stoi throw below.
  ASSERT_EQ(view_.Js("document.images.length + ' ' + document.images[0].naturalWidth"), "1 4");
  // The picture's place on the page is not fixed, so it is asked for. Two pixels in from its
  // corner is the middle of a picture 4 by 4.
  int x = std::stoi(view_.Js("Math.floor(document.images[0].getBoundingClientRect().left + 2)"));
  int y = std::stoi(view_.Js("Math.floor(document.images[0].getBoundingClientRect().top + 2)"));
  ExpectColour(x, y, kBlue);
}

TEST_F(ArchiveOnScreen, FolderNamedLikeAnArchiveShowsWhy) {
  // Writing a file inside it is what makes Papka.mht a folder.
  book_.Write("File/Papka.mht/inside.txt", "x");
  // Open is used directly because Show would fail the test on the very failure expected here.
  ScreenView::Loaded loaded = view_.Open(book_.Path() + "/File/Papka.mht");
  EXPECT_TRUE(loaded.failed);
  EXPECT_NE(loaded.error.find("Papka.mht is a folder, not a page."), std::string::npos) << loaded.error;
}

}  // namespace
