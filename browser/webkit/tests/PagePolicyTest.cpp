// What a page may do, decided from the facts the engine hands over: each table holds what a
// page asks for and what becomes of it.

#include "PagePolicy.h"

#include <gtest/gtest.h>

#include "OwnPages.h"

namespace browser {
namespace {

using Act = PageDecision::Act;

constexpr char kChapter[] = "kitob-file:///kitob/File/Bob1.html";

// The decisions are compared whole. A field not named here keeps its default, so a decision that
// carries an unexpected address, file or page fails even when its act is right.
PageDecision Allowed() { return {.act = Act::Allow}; }
PageDecision Ignored() { return {.act = Act::Ignore}; }
PageDecision Loads(const std::string& address) { return {.act = Act::Load, .address = address}; }
PageDecision LoadsFile(const std::string& file) { return {.act = Act::LoadFile, .file = file}; }
// `uri` is the address our page stands at and `named` the one its text shows. They differ for a
// drive of the maker's written as a book address, which is shown as the file address it came from.
PageDecision ShowsOutsideLink(const std::string& uri, const std::string& named) {
  return {.act = Act::ShowOurPage, .address = uri, .html = messages::OutsideLinkPage(named)};
}

// Shared by the two tests of DecideNavigation. `name` takes no part in the decision and is printed
// when a case fails.
struct Move {
  const char* name;
  Navigation move;
  PageDecision decided;
};

TEST(PagePolicyTest, APageGoesOnlyWhereTheBookIsAndTheRestOpensInItsOneView) {
  const std::string drive = "file:///C:/Kitob/File/bob.html";
  // The reader's own request outranks a link that arrives after it: with no address known yet the
  // link is dropped, with one known that address is loaded instead, and when the two are equal the
  // move goes through. An outside address is allowed only while our own page is loading in its
  // place. File paths come out unescaped, "Bob%202.html" as "Bob 2.html", and a path that starts
  // with a drive letter counts as an outside link.
  const Move cases[] = {
      {"a chapter", {.uri = kChapter, .linkClicked = true}, Allowed()},
      {"a link handed over after the reader asked for a page still being found",
       {.uri = kChapter, .linkClicked = true, .byReader = true, .readerAskedElsewhere = true},
       Ignored()},
      {"a link handed over after the reader asked for a page being loaded",
       {.uri = kChapter,
        .linkClicked = true,
        .byReader = true,
        .readerAskedElsewhere = true,
        .readerAskedFor = "kitob-file:///kitob/File/Index.html"},
       Loads("kitob-file:///kitob/File/Index.html")},
      {"the page the reader asked for",
       {.uri = kChapter, .readerAskedElsewhere = true, .readerAskedFor = kChapter},
       Allowed()},
      {"an archive's part", {.uri = "kitob-file:///kitob/File/M.mht/|c/part1"}, Allowed()},
      {"an empty page", {.uri = "about:blank"}, Allowed()},
      {"a page of data", {.uri = "data:text/html,<p>x"}, Allowed()},
      {"a page's blob", {.uri = "blob:kitob-file:///0d1e"}, Allowed()},
      {"a chapter in a new window", {.uri = kChapter, .newWindow = true}, Loads(kChapter)},
      {"a web page",
       {.uri = "https://example.com/a.html"},
       ShowsOutsideLink("https://example.com/a.html", "https://example.com/a.html")},
      {"a web page in a new window",
       {.uri = "http://127.0.0.1:8080/", .newWindow = true},
       ShowsOutsideLink("http://127.0.0.1:8080/", "http://127.0.0.1:8080/")},
      {"a mail address",
       {.uri = "mailto:kitob@example.com"},
       ShowsOutsideLink("mailto:kitob@example.com", "mailto:kitob@example.com")},
      {"no address", {.uri = ""}, ShowsOutsideLink("", "")},
      {"the web page our page stands for", {.uri = "https://example.com/", .ourPageLoading = true}, Allowed()},
      {"a file beside the book", {.uri = "file:///kitob/File/Bob2.html"}, LoadsFile("/kitob/File/Bob2.html")},
      {"a file with an escaped name", {.uri = "file:///kitob/File/Bob%202.html"}, LoadsFile("/kitob/File/Bob 2.html")},
      {"the maker's own drive", {.uri = drive}, ShowsOutsideLink(drive, drive)},
      {"the maker's drive as a book address",
       {.uri = "kitob-file:///C:/Kitob/File/bob.html"},
       ShowsOutsideLink("kitob-file:///C:/Kitob/File/bob.html", drive)},
  };
  for (const Move& c : cases) EXPECT_EQ(DecideNavigation(c.move), c.decided) << c.name;
}

// The link of the button on our page that offers a file, read from the page itself.
std::string OffersButton() {
  // `program` has to be set to false here: left unset it would ask for a look at the file, and
  // true would give the page that refuses to start it, neither of them the offer.
  const PageDecision offer = DecideOffer({.uri = kChapter, .file = "/kitob/File/a.pdf", .program = false});
  // The 6 skips `href="` itself, so the result runs from there to the closing quote. This needs
  // the button's link to be the first on the page and to stand in double quotes.
  const size_t href = offer.html.find("href=\"") + 6;
  return offer.html.substr(href, offer.html.find('"', href) - href);
}

TEST(PagePolicyTest, TheOffersButtonOpensTheFileOnlyForTheReadersOwnPressOnOurPage) {
  const std::string button = OffersButton();
  // Three facts must hold together: a link was followed, the reader pressed it, and our page is
  // the one shown. Each refused case takes away just one of them, so a check that is dropped fails
  // its own case.
  const Move cases[] = {
      {"pressed by the reader",
       {.uri = button, .linkClicked = true, .byReader = true, .ourPageShown = true},
       {.act = Act::OpenOffered}},
      {"followed by a script", {.uri = button, .linkClicked = true, .ourPageShown = true}, Ignored()},
      {"pressed on a page of the book", {.uri = button, .linkClicked = true, .byReader = true}, Ignored()},
      {"loaded, not followed", {.uri = button, .byReader = true, .ourPageShown = true}, Ignored()},
  };
  for (const Move& c : cases) EXPECT_EQ(DecideNavigation(c.move), c.decided) << c.name;
}

TEST(PagePolicyTest, WhatAPageWouldOpenElsewhereOrLoadOpensInTheBooksView) {
  struct Case {
    std::string uri;
    PageDecision newView, load;
  };
  // The two columns part where there is nothing to move to: a new view for an empty or blank
  // address is ignored, while a load of the blank page is allowed and a load of no address shows
  // our page. A chapter meant for a new view must be loaded into the one there is, whereas a load
  // already under way is simply let through.
  const Case cases[] = {
      {"", Ignored(), ShowsOutsideLink("", "")},
      {"about:blank", Ignored(), Allowed()},
      {kChapter, Loads(kChapter), Allowed()},
      {"file:///kitob/File/Bob2.html", LoadsFile("/kitob/File/Bob2.html"), LoadsFile("/kitob/File/Bob2.html")},
      {"https://example.com/", ShowsOutsideLink("https://example.com/", "https://example.com/"),
       ShowsOutsideLink("https://example.com/", "https://example.com/")},
      {"ftp://example.com/a.txt", ShowsOutsideLink("ftp://example.com/a.txt", "ftp://example.com/a.txt"),
       ShowsOutsideLink("ftp://example.com/a.txt", "ftp://example.com/a.txt")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideNewView(c.uri), c.newView) << c.uri;
    EXPECT_EQ(DecideLoad(c.uri), c.load) << c.uri;
  }
}

TEST(PagePolicyTest, AReplyIsShownLedOnFromOrOfferedNeverSaved) {
  const std::string pdf = "kitob-file:///kitob/File/a.pdf";
  struct Case {
    const char* name;
    Response reply;
    PageDecision decided;
  };
  // An address to lead on to decides before the type does: the case with an anchor has no
  // `typeShown` and is still led on. The anchor moves from the address asked for to the new one,
  // so "M.mht#bob2" ends at "/|c/root#bob2". A type the view cannot show is offered only in the
  // main frame, since an offer replaces the whole page.
  const Case cases[] = {
      {"a page", {.uri = kChapter, .mainFrame = true, .typeShown = true}, Allowed()},
      {"a frame's page", {.uri = kChapter, .typeShown = true}, Allowed()},
      {"a page that leads on",
       {.uri = "kitob-file:///kitob/File/M.mht",
        .mainFrame = true,
        .typeShown = true,
        .forward = "kitob-file:///kitob/File/M.mht/|c/root"},
       Loads("kitob-file:///kitob/File/M.mht/|c/root")},
      {"a page that leads on, asked for at an anchor",
       {.uri = "kitob-file:///kitob/File/M.mht#bob2",
        .mainFrame = true,
        .forward = "kitob-file:///kitob/File/M.mht/|c/root"},
       Loads("kitob-file:///kitob/File/M.mht/|c/root#bob2")},
      {"a file the view does not show", {.uri = pdf, .mainFrame = true}, {.act = Act::OfferFile, .address = pdf}},
      {"the same in a frame", {.uri = pdf}, Ignored()},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideResponse(c.reply), c.decided) << c.name;
}

TEST(PagePolicyTest, ABookFileIsOfferedAndOpenedOnlyOnceKnownToBeNoProgram) {
  const std::string uri = "kitob-file:///kitob/File/Hujjat.pdf";
  const std::string file = "/kitob/File/Hujjat.pdf";
  struct Case {
    const char* name;
    OfferedFile offered;
    PageDecision offer, opening;
  };
  // `program` has three states: not known yet, yes and no. Unknown asks for a look at the file in
  // both columns, so neither an offer nor a start can come before the answer. The pages about a
  // found file name it without its folders; the refusal for one not found uses the name handed in.
  const Case cases[] = {
      {"no file of the book",
       {.uri = uri, .name = "File/Hujjat.pdf"},
       {.act = Act::ShowOurPage, .address = uri, .html = messages::DownloadRefusedPage("File/Hujjat.pdf")},
       Ignored()},
      {"a file not looked at yet",
       {.uri = uri, .file = file},
       {.act = Act::LookAtFile, .file = file},
       {.act = Act::LookAtFile, .file = file}},
      {"a program",
       {.uri = uri, .file = file, .program = true},
       {.act = Act::ShowOurPage, .address = uri, .html = messages::ProgramNotStartedPage("Hujjat.pdf")},
       Ignored()},
      {"a document",
       {.uri = uri, .file = file, .program = false},
       {.act = Act::Offer, .address = uri, .html = messages::OpenWithProgramPage("Hujjat.pdf", OffersButton())},
       {.act = Act::Start, .address = uri, .file = file}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideOffer(c.offered), c.offer) << c.name;
    // Opening is decided afresh from the same facts and does not lean on the offer made before it:
    // a program is ignored here too, even if a request to open it gets this far.
    EXPECT_EQ(DecideOpening(c.offered), c.opening) << c.name;
  }
}

TEST(PagePolicyTest, ADownloadIsRefusedOnThePageShownNamingWhatItWouldHaveSaved) {
  // The address carries its whole content, over 4096 characters of it. It is handed in as the name
  // too, and the page must shorten it to "data:", while an ordinary name such as "File/a.zip" is
  // shown as given. In both cases the address stays that of the page already shown.
  const std::string data = "data:application/octet-stream;base64," + std::string(4096, 'A');
  EXPECT_EQ(
      DecideDownload(data, data, kChapter),
      (PageDecision{.act = Act::ShowOurPage, .address = kChapter, .html = messages::DownloadRefusedPage("data:")}));
  EXPECT_EQ(DecideDownload("kitob-file:///kitob/File/a.zip", "File/a.zip", kChapter),
            (PageDecision{
                .act = Act::ShowOurPage, .address = kChapter, .html = messages::DownloadRefusedPage("File/a.zip")}));
}

}  // namespace
}  // namespace browser
