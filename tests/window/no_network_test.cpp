// A book reaches no server: whatever a page of the book or of one of its archives asks for, a
// listener on the loopback sees no connection, and a move to a web address ends on a page of
// ours, not on the address.
#include <sstream>

#include "kitob_window_test.h"
#include "loopback_listener.h"

namespace window_test {
namespace {

constexpr Rgb kAnsweredColour{0x30, 0x60, 0x90};
// A connection the web view would make comes well within this after the page asked for it.
constexpr std::chrono::milliseconds kConnectionTime{2000};

enum class Outcome { kPageStays, kOwnPage };

struct Request {
  const char* name;
  // Runs in the page; `address(scheme, what)` gives the listener's address, put together at run
  // time so that an archive's rewriting of the addresses written in it never sees it: what is
  // tested is the web view's own walls. `answered()` says the engine has given its answer;
  // frameAside() and linkForTheReader() make a frame and a link.
  const char* script;
  Outcome outcome;
  bool reader_clicks = false;  // on the link the script has made with linkForTheReader()
};

void PrintTo(const Request& r, std::ostream* out) { *out << r.name; }

const Request kRequests[] = {
    {"Fetch", "fetch(address('http', 'fetch')).then(answered, answered);", Outcome::kPageStays},
    {"Xhr",
     "const request = new XMLHttpRequest(); request.onloadend = answered;"
     "request.open('GET', address('http', 'xhr')); request.send();",
     Outcome::kPageStays},
    {"Image", "const image = new Image(); image.onload = image.onerror = answered; image.src = address('http', 'img');",
     Outcome::kPageStays},
    {"Beacon", "navigator.sendBeacon(address('http', 'beacon'), 'kitob'); setTimeout(answered, 500);",
     Outcome::kPageStays},
    // The player's own loads, which the book's media listener alone may answer.
    {"Film",
     "const film = document.createElement('video'); film.onerror = answered; film.src = address('http', 'film.avi');"
     "document.body.append(film); film.play().catch(answered); setTimeout(answered, 1000);",
     Outcome::kPageStays},
    {"WebSocket", "const socket = new WebSocket(address('ws', 'websocket')); socket.onclose = answered;",
     Outcome::kPageStays},
    {"Prefetch",
     "const link = document.createElement('link'); link.rel = 'prefetch'; link.href = address('http', 'prefetch');"
     "link.onload = link.onerror = answered; document.head.append(link); setTimeout(answered, 1000);",
     Outcome::kPageStays},
    {"DnsPrefetchAndPreconnect",
     "for (const rel of ['dns-prefetch', 'preconnect']) {"
     "  const link = document.createElement('link'); link.rel = rel; link.href = address('http', rel);"
     "  document.head.append(link); }"
     "setTimeout(answered, 1000);",
     Outcome::kPageStays},
    {"Frame",
     "const frame = frameAside(); frame.onload = answered; frame.src = address('http', 'frame');"
     "setTimeout(answered, 1000);",
     Outcome::kPageStays},
    // https, which no secure page's frame is kept from as mixed content.
    {"FrameMovedByThePage",
     "frameAside().contentWindow.location.href = address('https', 'frame-move'); setTimeout(answered, 1000);",
     Outcome::kPageStays},
    {"MoveToHttp", "location.href = address('http', 'move');", Outcome::kOwnPage},
    {"MoveToHttps", "location.href = address('https', 'move');", Outcome::kOwnPage},
    {"MoveToFtp", "location.href = address('ftp', 'move');", Outcome::kOwnPage},
    {"OpenWindow", "window.open(address('http', 'window'));", Outcome::kOwnPage},
    {"FormPost",
     "const form = document.createElement('form'); form.method = 'post'; form.action = address('http', 'form');"
     "form.innerHTML = '<input name=read value=kitob>'; document.body.append(form); form.submit();",
     Outcome::kOwnPage},
    {"ReaderClicksWebLink", "linkForTheReader({href: address('http', 'click')});", Outcome::kOwnPage, true},
    {"ReaderClicksWebLinkForANewWindow", "linkForTheReader({href: address('http', 'click'), target: '_blank'});",
     Outcome::kOwnPage, true},
    {"PingOfALinkTheReaderClicks", "linkForTheReader({href: '#read', ping: address('http', 'ping')});",
     Outcome::kPageStays, true},
    // The address as the page has it, in a quoted string: what an archive's rewriting makes of
    // it is tested too. PORT stands for the listener's port.
    {"MoveToAnAddressQuotedInThePage", "location.href = 'http://127.0.0.1:PORT/quoted';", Outcome::kOwnPage},
    {"OpenWindowOnAnAddressQuotedInThePage", "window.open('http://127.0.0.1:PORT/quoted-window');", Outcome::kOwnPage},
    {"ReaderClicksALinkQuotedInThePage", "linkForTheReader({href: 'http://127.0.0.1:PORT/quoted-link'});",
     Outcome::kOwnPage, true},
};

enum class From { kBookPage, kArchivePage };

void PrintTo(From from, std::ostream* out) { *out << (from == From::kBookPage ? "BookPage" : "ArchivePage"); }

std::string WithPort(std::string script, int port) {
  if (const size_t at = script.find("PORT"); at != std::string::npos) script.replace(at, 4, std::to_string(port));
  return script;
}

std::string PageTrying(const Request& request, int port) {
  std::ostringstream script;
  script << "<script>\n"
         << "const port = " << port << ";\n"
         << "function address(scheme, what) { return `${scheme}://127.0.0.1:${port}/${what}`; }\n"
         << "function answered() { document.body.style.background = '" << kAnsweredColour
         << "'; }\n"
         // Away from the spots that show which page is on screen.
         << "function frameAside() {\n"
         << "  const frame = document.createElement('iframe');\n"
         << "  frame.style = 'position:absolute;left:700px;top:100px;width:200px;height:100px;border:0';\n"
         << "  document.body.append(frame);\n"
         << "  return frame;\n"
         << "}\n"
         << "function linkForTheReader(properties) {\n"
         << "  const link = Object.assign(document.createElement('a'), properties);\n"
         << "  link.style = 'position:absolute;display:block;left:" << kLinkArea.x << "px;top:" << kLinkArea.y
         << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height << "px';\n"
         << "  document.body.append(link);\n"
         << "  answered();\n"
         << "}\n"
         << "try { " << WithPort(request.script, port) << " } catch (refused) { answered(); }\n"
         << "</script>";
  return OneColourPage(kTryingColour, script.str());
}

class NoNetworkTest : public KitobTest, public ::testing::WithParamInterface<std::tuple<Request, From>> {
 protected:
  // Checks for a while that nobody has come, and names who did.
  static ::testing::AssertionResult NobodyCame(LoopbackListener& listener) {
    std::vector<std::string> came;
    if (!WaitUntil([&] { return !(came = listener.Connections()).empty(); }, kConnectionTime)) {
      return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << came.size() << " connection(s) to 127.0.0.1:" << listener.port() << ":";
    for (const std::string& line : came) failure << " [" << line << "]";
    return failure;
  }
};

TEST_P(NoNetworkTest, NothingReachesTheListener) {
  const auto& [request, from] = GetParam();
  LoopbackListener listener;
  const std::string page = PageTrying(request, listener.port());
  Toolbar toolbar = Toolbar::kHidden;
  if (from == From::kBookPage) {
    ASSERT_TRUE(LaunchWithPages({{"Index.html", page}}));
  } else {
    ASSERT_TRUE(LaunchWithPages(
        {{"Index.html", PageLinkingTo(kHomeColour, "Mundarija.mht")}, {"Mundarija.mht", ArchiveHolding(page)}}));
    ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
    ClickAt(kLinkClickX, kLinkClickY);
    toolbar = Toolbar::kShown;
  }
  if (request.reader_clicks) {
    ASSERT_TRUE(WaitForPage(kAnsweredColour, toolbar));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  if (request.outcome == Outcome::kOwnPage) {
    EXPECT_TRUE(WaitForOwnPage());
  } else {
    EXPECT_TRUE(WaitForPage(kAnsweredColour, toolbar));
  }
  EXPECT_TRUE(NobodyCame(listener));
}

INSTANTIATE_TEST_SUITE_P(Requests, NoNetworkTest,
                         ::testing::Combine(::testing::ValuesIn(kRequests),
                                            ::testing::Values(From::kBookPage, From::kArchivePage)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == From::kBookPage ? "FromABookPage" : "FromAnArchivePage");
                         });

// What a page opens with window.open() is still shown, in the book's one view, when it is the
// book's own.
TEST_F(KitobTest, WindowOpenShowsABookPageInTheOneView) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour, "<script>window.open('Bob1.html')</script>")},
                               {"Bob1.html", OneColourPage(kChapterColour)}}));
  EXPECT_TRUE(WaitForPage(kChapterColour, Toolbar::kShown));
}

}  // namespace
}  // namespace window_test
