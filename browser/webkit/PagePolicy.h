#pragma once
// What a page of the book may do: where it may go, what it would open in a window of its
// own, what becomes of a reply the view cannot show and of a download, which of the view's
// settings a page never gets, and the content security policy every reply carries. Each
// rule is decided from plain facts the engine gathers; the engine carries the decision out,
// and nothing here reaches back into it or into the view.

#include <optional>
#include <string>
#include <string_view>

namespace browser {

// What the engine does with what a page asked for.
struct PageDecision {
  enum class Act {
    Allow,        // the view goes on as asked
    Ignore,       // nothing happens
    Load,         // ignored; `address` is loaded instead
    LoadFile,     // ignored; the book's own address for the local file `file` is loaded instead
    ShowOurPage,  // ignored; our page `html` is shown, standing for `address`
    Offer,        // the same, and that page offers to open the book's file at `address`
    OfferFile,    // ignored; the book's file at `address` is to be offered (see DecideOffer)
    OpenOffered,  // ignored; the file that the page of ours shown offers is to be opened (see DecideOpening)
    LookAtFile,   // ignored until it is known whether `file` is a program
    Start,        // the desktop's program for its type is started on `file`
  };
  Act act = Act::Allow;
  std::string address{};
  std::string html{};
  std::string file{};

  bool operator==(const PageDecision&) const = default;
};

// A move of the view or of one of its frames, before it is made.
struct Navigation {
  std::string uri{};
  bool newWindow = false;       // asked for in a window of its own
  bool linkClicked = false;     // a link followed, by a press, a key or a script
  bool byReader = false;        // for a press or a key of the reader's, not by a script
  bool ourPageLoading = false;  // `uri` is where the page of ours about to load stands
  bool ourPageShown = false;    // a page of ours fills the view
  // The reader has asked the program for another page since, which is not shown yet; its
  // address, once it is known.
  bool readerAskedElsewhere = false;
  std::string readerAskedFor{};
};
PageDecision DecideNavigation(const Navigation& move);

// What a page would have opened in a new view (window.open), which the book does not have.
PageDecision DecideNewView(const std::string& uri);

// A load the engine is asked for, by the reader or by one of these decisions.
PageDecision DecideLoad(const std::string& uri);

// An address the book does not show in the page that asked for it: it opens in this view
// when it is the book's, and otherwise our page says where it leads.
PageDecision OpenHere(const std::string& uri);

// The reply to a request, before the view takes it.
struct Response {
  std::string uri{};
  bool mainFrame = false;  // the reply is the page itself, not a frame's or a picture's
  bool typeShown = false;  // the view can show the reply's type
  std::string forward{};   // where the page of ours that was served only leads on to, if so
};
PageDecision DecideResponse(const Response& reply);

// A book file the view does not show, as far as the engine has looked at it.
struct OfferedFile {
  std::string uri{};
  std::string name{};                 // how our pages name the address
  std::optional<std::string> file{};  // the file on disk, when the address is a book file the pages may read
  std::optional<bool> program{};      // whether that file is a program, once looked at
};
// The page of ours shown in its place: an offer to open it with the desktop's program, or
// why it is not offered.
PageDecision DecideOffer(const OfferedFile& offered);
// The reader's press on that page's button.
PageDecision DecideOpening(const OfferedFile& offered);

// A download, which the book never makes: `shownUri` is the page shown when it was asked for.
PageDecision DecideDownload(const std::string& uri, const std::string& name, const std::string& shownUri);

// The content security policy of every reply of the book's: the book's own files and inline
// code and data, nothing from the network or elsewhere on the disk; and for sounds and films
// also `mediaOrigin`, the loopback listener the engine's player reads the book's from (none
// when it is ""). Links are not fetches; where they lead is decided above.
std::string BookContentPolicy(const std::string& mediaOrigin);

// The view's settings a page has as they are here, by their property names.
struct ViewSetting {
  const char* property;
  bool value;
};
inline constexpr ViewSetting kPageSettings[] = {
    // Nothing a page does reaches the network: no peer connection or camera is opened.
    {"enable-webrtc", false},
    {"enable-media-stream", false},
    // The window is the book's, borderless and maximized: a page's request for the full
    // screen is refused, as the page is told.
    {"enable-fullscreen", false},
    // window.open() reaches the engine, which opens the page in the book's one view.
    {"javascript-can-open-windows-automatically", true},
};
// What a page could reach the network with that neither the content security policy nor the
// navigation rules govern: a connection opened ahead of a <link rel=preconnect>, or of a
// link's target as the reader clicks it, and the host look-up of a <link rel=dns-prefetch>.
// And a field's list of suggestions (<datalist>), which the old web control did not show: the
// engine's own list of them keeps the window's thread and the page's process busy for as long
// as it is open once it holds a thousand, and lays out each suggestion whole.
inline constexpr std::string_view kFeaturesTurnedOff[] = {"LinkPreconnect", "LinkDNSPrefetch", "DataListElement"};

}  // namespace browser
