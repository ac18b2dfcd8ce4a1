#include "PagePolicy.h"

#include "BookLinks.h"
#include "BookServer.h"
#include "OwnPages.h"
#include "PageSchemes.h"
#include "Reasons.h"
#include "UrlKey.h"

namespace browser {

namespace {

using Act = PageDecision::Act;

// Where the button of our page that offers to open a file leads: nowhere a page of the book
// could be, and only ever answered by DecideNavigation.
constexpr char kOpenTheOffer[] = "kitob-open:";

PageDecision Just(Act act) { return {.act = act}; }

PageDecision OurPage(std::string html, const std::string& uri) {
  return {.act = Act::ShowOurPage, .address = uri, .html = std::move(html)};
}

}  // namespace

PageDecision DecideNavigation(const Navigation& move) {
  // A program starts only on the reader's own press of the button. While the page of ours
  // that offers the file is shown, no page of the book is in the view: ours fills it, holds
  // no frame and runs no script of the book's, so no script can follow that link; and the
  // web view tells a link followed for a press or a key of the reader's from one a script
  // follows. Anywhere else the address does nothing.
  if (move.uri == kOpenTheOffer)
    return Just(move.linkClicked && move.byReader && move.ourPageShown ? Act::OpenOffered : Act::Ignore);
  if (move.ourPageLoading) return Just(Act::Allow);
  // The page's process hands a link over only once it has taken the press, and the move it
  // starts there drops the load the program asked for meanwhile: a toolbar button the reader
  // pressed after the link, the later ask, wins, and is asked for again.
  if (move.linkClicked && move.readerAskedElsewhere)
    return move.readerAskedFor.empty() ? Just(Act::Ignore)
                                       : PageDecision{.act = Act::Load, .address = move.readerAskedFor};
  if (WhereItLeads(move.uri).kind == Destination::Kind::InTheBook && !move.newWindow) return Just(Act::Allow);
  return OpenHere(move.uri);
}

PageDecision DecideNewView(const std::string& uri) {
  // A window opened empty is one the page means to write into; the reader's page stays.
  if (uri.empty() || uri == "about:blank") return Just(Act::Ignore);
  return OpenHere(uri);
}

PageDecision DecideLoad(const std::string& uri) {
  // Handed a web address, the web view connects to its server before it asks where it may go:
  // so it is decided here (an archive page's link that the archive lacks leads on to the
  // address it was written with).
  const std::string scheme = SchemeOf(uri);
  return scheme == BookServer::Scheme() || book::ShownAsPage(scheme) ? Just(Act::Allow) : OpenHere(uri);
}

PageDecision OpenHere(const std::string& uri) {
  const Destination to = WhereItLeads(uri);
  switch (to.kind) {
    // The book has one window: what a page would open in another opens in this one.
    case Destination::Kind::InTheBook: return {.act = Act::Load, .address = uri};
    // A page's link straight to a local file goes the way the book's own files go: archives
    // are read by us, letter case is forgiven, and only the book's folders may be opened.
    case Destination::Kind::LocalFile: return {.act = Act::LoadFile, .file = to.file};
    // The maker's own disk or network, which is not the reader's.
    case Destination::Kind::MakersMachine: return OurPage(messages::OutsideLinkPage(to.shown), uri);
    case Destination::Kind::InThePage:
    case Destination::Kind::Away: break;
  }
  return OurPage(messages::OutsideLinkPage(uri), uri);
}

PageDecision DecideResponse(const Response& reply) {
  // A page of ours that only leads on is not worth showing on the way.
  if (!reply.forward.empty()) {
    const size_t anchor = reply.uri.find('#');
    return {.act = Act::Load, .address = reply.forward + (anchor == std::string::npos ? "" : reply.uri.substr(anchor))};
  }
  if (reply.typeShown) return Just(Act::Allow);
  // What the web view cannot show it would save: the book saves nothing.
  return reply.mainFrame ? PageDecision{.act = Act::OfferFile, .address = reply.uri} : Just(Act::Ignore);
}

PageDecision DecideOffer(const OfferedFile& offered) {
  if (!offered.file) return OurPage(messages::DownloadRefusedPage(offered.name), offered.uri);
  if (!offered.program) return {.act = Act::LookAtFile, .file = *offered.file};
  const std::string name = DisplayBasename(*offered.file);
  if (*offered.program) return OurPage(messages::ProgramNotStartedPage(name), offered.uri);
  return {.act = Act::Offer, .address = offered.uri, .html = messages::OpenWithProgramPage(name, kOpenTheOffer)};
}

PageDecision DecideOpening(const OfferedFile& offered) {
  // The file is the one the page offers, looked up again as the server would serve it.
  if (!offered.file) return Just(Act::Ignore);
  if (!offered.program) return {.act = Act::LookAtFile, .file = *offered.file};
  if (*offered.program) return Just(Act::Ignore);
  return {.act = Act::Start, .address = offered.uri, .file = *offered.file};
}

PageDecision DecideDownload(const std::string& uri, const std::string& name, const std::string& shownUri) {
  // A data: address is the file itself, not a name worth showing.
  return OurPage(messages::DownloadRefusedPage(uri.starts_with("data:") ? "data:" : name), shownUri);
}

std::string BookContentPolicy(const std::string& mediaOrigin) {
  constexpr char kBookOnly[] = "kitob-file: data: blob:";
  std::string policy = std::string("default-src ") + kBookOnly + " 'unsafe-inline' 'unsafe-eval'";
  if (!mediaOrigin.empty()) policy += std::string("; media-src ") + kBookOnly + " " + mediaOrigin;
  return policy;
}

}  // namespace browser
