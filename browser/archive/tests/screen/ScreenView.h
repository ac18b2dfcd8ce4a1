#pragma once
// A real window with a web view set up the way the program sets it up
// (ephemeral network session, our schemes installed), for tests that look at
// what is actually painted.
//
// Its network session sends everything through a proxy on 127.0.0.1 that
// only counts who knocks, so a test can tell that the web view never tried
// to reach the network (and, going through a proxy, never looks a name up).

#include <webkit/webkit.h>

#include <cstdint>
#include <string>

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
    bool failed = false;
    std::string uri;
    std::string error;  // the failed load's message
  };
  // Loads `uri` and waits until the load finishes or fails.
  Loaded Load(const std::string& uri);
  // Waits until a load (started by a page itself) finishes at a URI that
  // starts with `prefix`, or fails.
  Loaded WaitForLoadAt(const std::string& prefix);
  void GoBack();

  // Runs `script` in the page and gives its result as a string.
  std::string Js(const std::string& script);
  // Waits, painting, until the pixel at (x, y) is `colour`; gives the colour
  // last seen there.
  Rgb WaitForColour(int x, int y, Rgb colour);
  Rgb ColourAt(int x, int y);

  std::string Uri() const;
  // How many connections the web view has tried to open to the network.
  int NetworkAttempts() const { return networkAttempts_; }

 private:
  ScreenView();
  static void LoadChanged(WebKitWebView* view, WebKitLoadEvent event, ScreenView* self);
  static gboolean LoadFailed(WebKitWebView* view, WebKitLoadEvent event, char* uri, GError* error, ScreenView* self);
  void RunUntil(const bool& done, int timeoutMs);

  WebKitWebView* view_ = nullptr;
  int networkAttempts_ = 0;
  bool loadEnded_ = false;
  Loaded lastLoad_;
};
