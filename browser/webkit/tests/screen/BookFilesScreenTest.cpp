// The book's ordinary files, found with the letter-case rule.

#include "FileTypes.h"
#include "OnScreen.h"
#include "Samples.h"

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class BookOnScreen : public OnScreen {};

TEST_F(BookOnScreen, PagePicturesStylesAndScriptsAreFoundIgnoringCase) {
  const std::string book = kStrangeFolder + "/File/";
  book_.Write(book + "Rasmlar/Rasm.png", SolidPng(kRed));
  book_.Write(book + "style.css",
              "body{margin:0} #box{position:absolute;left:50px;top:0;width:40px;height:40px;"
              "background:rgb(255,255,0)}");
  book_.Write(book + "Kod.js", "document.title = 'script ran';");
  // The links differ in case from the names written above, in the folder as well as in the file.
  // The picture covers 0 to 40 across and the box 50 to 90, so the two points read below fall
  // inside one each, and the box has its place and colour only if the stylesheet was found.
  book_.Write(book + "Index.html",
              "<html><head><link rel=stylesheet href='STYLE.CSS'><script src='kod.JS'></script></head><body>"
              "<img src='rasmlar/RASM.PNG' style='position:absolute;left:0;top:0;width:40px;height:40px'>"
              "<div id=box></div></body></html>");
  // The page itself is asked for in the wrong case too, and the name checked at the end is the one
  // on disk, not the one asked for.
  Show(book_.Path() + "/" + kStrangeFolder + "/file/index.html");
  ExpectColour(20, 20, kRed);
  ExpectColour(70, 20, kYellow);
  EXPECT_EQ(view_.Js("document.title"), "script ran");
  EXPECT_EQ(view_.LocationName(), "Index.html");
}

TEST_F(BookOnScreen, LinkToAnArchiveOpensItsRootPage) {
  book_.Write("File/Mundarija.mht", WordSinglePage({SolidPng(kMagenta)}));
  // The link has both another case and an anchor: the file must be found without the anchor, and
  // the anchor must still be on the final address.
  book_.Write("File/Index.html", "<a id=contents href='MUNDARIJA.MHT#top'>Mundarija</a>");
  Show(book_.Path() + "/File/Index.html");
  view_.Js("document.getElementById('contents').click()");
  // The expected address is compared as a beginning, so the "#top" that follows it does not matter
  // here; the last line of the test checks it.
  ScreenView::Loaded contents = view_.WaitForLoadAt(Address(book_.Path() + "/File/Mundarija.mht"));
  ASSERT_FALSE(contents.failed) << contents.error;
  ExpectColour(20, 20, kMagenta);
  EXPECT_EQ(view_.LocationName(), "Mundarija.mht");
  EXPECT_EQ(view_.Uri(), Address(book_.Path() + "/File/Mundarija.mht") + "#top");
}

TEST_F(BookOnScreen, FramesOfTheBookScriptEachOther) {
  book_.Write("File/Bob.html", "<p id=inside>inside the frame</p>");
  book_.Write("File/Index.html", "<iframe id=frame src='bob.html'></iframe>");
  Show(book_.Path() + "/File/Index.html");
  // A browser gives `contentDocument` as null when the frame is of another origin, so reading the
  // text shows that two files of the book count as one origin.
  EXPECT_EQ(view_.Js("document.getElementById('frame').contentDocument.getElementById('inside').textContent"),
            "inside the frame");
}

TEST_F(BookOnScreen, MissingOrAmbiguousFileFailsTheLoadNamingItInTheBook) {
  book_.Write("File/twice.html", "a");
  book_.Write("File/TWICE.html", "b");
  // The first name matches no file. The second differs in case from both files written above and
  // equals neither, so there is no exact match to prefer.
  for (const char* name : {"Yo'q.html", "Twice.html"}) {
    // Opened directly rather than through Show, which would fail the test on the very failure
    // expected here.
    ScreenView::Loaded loaded = view_.Open(book_.Path() + "/File/" + name);
    EXPECT_TRUE(loaded.failed) << name;
    EXPECT_NE(loaded.error.find(std::string("File not found: File/") + name), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.error.find(book_.Path()), std::string::npos) << "not its whole path: " << loaded.error;
  }
}

}  // namespace

// The book's check predicts what a link to a file shows from the room's rule: here the rule is
// held to the web view's own answer. Media is left out, since what plays depends on the
// decoders a machine has (the check names them); but for the films it opens alone from
// none, AVI and MPEG, whose demuxers the tests' machines have.
TEST_F(BookOnScreen, TheViewShowsWhatTheRuleSaysItShows) {
  // No answer is written down for a type: the rule and the view only have to agree. The list mixes
  // pages, text, pictures, fonts, documents and programs, so that agreement is tried on types from
  // many families. A new type in the rule needs a line here to be held to the view.
  for (const char* type : {"text/html",
                           "text/plain",
                           "text/css",
                           "text/csv",
                           "text/calendar",
                           "text/vcard",
                           "text/x-vcard",
                           "text/x-csv",
                           "text/directory",
                           "text/rtf",
                           "image/png",
                           "image/jpeg",
                           "image/gif",
                           "image/svg+xml",
                           "image/bmp",
                           "application/xhtml+xml",
                           "application/xml",
                           "application/javascript",
                           "application/json",
                           "application/pdf",
                           "font/ttf",
                           "font/woff",
                           "application/font-woff",
                           "application/msword",
                           "application/rtf",
                           "application/zip",
                           "application/octet-stream",
                           "application/x-ms-dos-executable",
                           "video/x-msvideo",
                           "video/mpeg"})
    EXPECT_EQ(ViewShows(type), view_.CanShow(type)) << type;
}
