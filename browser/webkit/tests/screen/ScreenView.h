#pragma once
// A real window showing the program's own web view engine (the view, its
// book server, its policies and failure pages), for tests that look at what
// is actually painted.
//
// Its network session sends everything through a proxy on 127.0.0.1 that
// only counts who knocks, so a test can tell that the web view never tried
// to reach the network (and, going through a proxy, never looks a name up).

#include <webkit/webkit.h>

#include <cstdint>
#include <memory>
#include <string>

#include "WebKitEngine.h"

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& colour);

class ScreenView {
 public:
  // Made once for the whole test program.
  static ScreenView& Get();

  struct Loaded {
    bool failed = false;  // the engine shows its page for one that could not be opened
    std::string uri;
    std::string error;  // that page's text
  };
  // Opens the file at `path` as the program does and waits until the page
  // is shown.
  Loaded Open(const std::string& path);
  // Waits until a load (started by a page itself) ends at a URI that starts
  // with `prefix`, or fails.
  Loaded WaitForLoadAt(const std::string& prefix);
  void GoBack();

  // Runs `script` in the page and gives its result as a string.
  std::string Js(const std::string& script);
  // Waits, painting, until the pixel at (x, y) is `colour`; gives the colour
  // last seen there.
  Rgb WaitForColour(int x, int y, Rgb colour);
  Rgb ColourAt(int x, int y);

  std::string Uri() const;
  std::string LocationName() const;
  // Whether the web view itself says it shows a reply of this type rather than saving it.
  bool CanShow(const std::string& mimeType) const {
    return webkit_web_view_can_show_mime_type(view_, mimeType.c_str());
  }
  // How many connections the web view has tried to open to the network.
  int NetworkAttempts() const { return networkAttempts_; }

 private:
  ScreenView();
  // The load that ended, with what the page says when it is the engine's page for a failure.
  Loaded Ended();
  static void LoadChanged(WebKitWebView* view, WebKitLoadEvent event, ScreenView* self);
  void RunUntil(const bool& done, int timeoutMs);

  std::unique_ptr<browser::WebKitEngine> engine_;
  WebKitWebView* view_ = nullptr;
  int networkAttempts_ = 0;
  bool loadEnded_ = false;
  bool committed_ = false;  // the load under way has been committed
  Loaded lastLoad_;
};
