/*
 * Lets a test drive a real web view as if its calls were synchronous: each starts something in the
 * engine, then runs the main loop until a callback sets a flag or the time is up. Loads are
 * followed by one signal handler, which records the address and raises the flag that opening,
 * waiting and going back all clear beforehand. Scripts and snapshots use flags of their own. The
 * view's network goes to a local proxy that answers nothing and counts who connects. All of it
 * must run on the thread of the main loop, after GTK is initialised.
 */
#include "ScreenView.h"

#include <gtk/gtk.h>

#include <ostream>
#include <vector>

#include "OwnPages.h"
#include "Strings.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;
// The limit for one wait, be it for a load, a script or a snapshot; a call that waits several
// times can take longer.
constexpr int kLoadTimeoutMs = 15000;

// Stands in for the proxy: counts the connection and closes it unanswered, so no request gets
// further. Returning TRUE keeps other handlers of the signal from running. It is called from the
// main loop, so a knock is counted only while some wait is running that loop.
gboolean CountKnock(GSocketService*, GSocketConnection* connection, GObject*, gpointer attempts) {
  ++*static_cast<int*>(attempts);
  g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  return TRUE;
}

}  // namespace

// Lets a failed comparison print the colours as numbers.
std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
  return out << "rgb(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

ScreenView& ScreenView::Get() {
  // Made at the first call and never deleted, so no web view is torn down at exit, when main has
  // already ended the X server it draws on.
  static ScreenView* view = new ScreenView();
  return *view;
}

ScreenView::ScreenView() {
  GSocketService* proxy = g_socket_service_new();
  g_autoptr(GInetAddress) loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  // Port 0 has the system choose a free one, so parallel runs do not collide; the real number is
  // read back from `bound`.
  g_autoptr(GSocketAddress) address = g_inet_socket_address_new(loopback, 0);
  g_autoptr(GSocketAddress) bound = nullptr;
  g_socket_listener_add_address(G_SOCKET_LISTENER(proxy), address, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr,
                                &bound, nullptr);
  guint16 port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
  g_signal_connect(proxy, "incoming", G_CALLBACK(CountKnock), &networkAttempts_);

  engine_ = std::make_unique<browser::WebKitEngine>(
      browser::EngineEvents{.commandStateChange = [] {}, .keyLetThrough = {}, .pageClosedWindow = {}});
  view_ = engine_->View();
  std::string proxyUri = "http://127.0.0.1:" + std::to_string(port);
  // No hosts are exempted from the proxy, and it is set before any page is opened, so that the
  // first load is already covered.
  g_autoptr(WebKitNetworkProxySettings) proxySettings = webkit_network_proxy_settings_new(proxyUri.c_str(), nullptr);
  webkit_network_session_set_proxy_settings(webkit_web_view_get_network_session(view_),
                                            WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxySettings);
  g_signal_connect(view_, "load-changed", G_CALLBACK(LoadChanged), this);

  GtkWidget* window = gtk_window_new();
  gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(engine_->Widget()));
  gtk_window_present(GTK_WINDOW(window));
}

void ScreenView::LoadChanged(WebKitWebView* view, WebKitLoadEvent event, ScreenView* self) {
  // A load that failed before it was committed ends with the engine's own
  // page loading in its place; that page's load is the one to wait for.
  if (event == WEBKIT_LOAD_STARTED) self->committed_ = false;
  if (event == WEBKIT_LOAD_COMMITTED) self->committed_ = true;
  // A load that fails early sends STARTED and FINISHED with no COMMITTED between them, and that
  // end is passed over here.
  if (event != WEBKIT_LOAD_FINISHED || !self->committed_) return;
  self->lastLoad_.uri = webkit_web_view_get_uri(view);
  self->loadEnded_ = true;
}

void ScreenView::RunUntil(const bool& done, int timeoutMs) {
  bool timedOut = false;
  // The timer also serves to wake the loop below, which sleeps until something happens and would
  // not otherwise notice that the time is up.
  guint timer = g_timeout_add(
      timeoutMs,
      +[](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &timedOut);
  while (!done && !timedOut) g_main_context_iteration(nullptr, TRUE);
  // A timer that fired has already removed itself. One that has not must go now, because it points
  // to a local variable that ends with this call.
  if (!timedOut) g_source_remove(timer);
}

ScreenView::Loaded ScreenView::Ended() {
  // The engine's failure page finishes loading like any other, so its title is what tells a
  // failure, and the text it shows becomes the error.
  if (LocationName() == messages::FailedPageTitle()) {
    lastLoad_.failed = true;
    lastLoad_.error = Js("document.body.innerText");
  }
  return lastLoad_;
}

ScreenView::Loaded ScreenView::Open(const std::string& path) {
  // Cleared before the navigation starts, so that the end of an earlier load is not taken for this
  // one.
  loadEnded_ = false;
  lastLoad_ = {};
  engine_->Navigate(path);
  RunUntil(loadEnded_, kLoadTimeoutMs);
  if (!loadEnded_) return {true, path, "the load did not end in time"};
  return Ended();
}

// Starts no load itself but waits for one begun elsewhere, such as by a click. Loads that end at
// other addresses are passed over, each round with a fresh time limit; a failed one is returned
// wherever it ended.
ScreenView::Loaded ScreenView::WaitForLoadAt(const std::string& prefix) {
  for (;;) {
    loadEnded_ = false;
    lastLoad_ = {};
    RunUntil(loadEnded_, kLoadTimeoutMs);
    if (!loadEnded_) return {true, Uri(), "no load ended in time at " + prefix};
    Loaded ended = Ended();
    if (ended.failed || ended.uri.rfind(prefix, 0) == 0) return ended;
  }
}

void ScreenView::GoBack() {
  loadEnded_ = false;
  lastLoad_ = {};
  webkit_web_view_go_back(view_);
  RunUntil(loadEnded_, kLoadTimeoutMs);
}

// The result is the script's value turned into text. An error is returned as text too, so a
// comparison with the expected value fails and shows the reason.
std::string ScreenView::Js(const std::string& script) {
  struct Result {
    bool done = false;
    std::string text;
  } result;
  webkit_web_view_evaluate_javascript(
      view_, script.c_str(), -1, nullptr, nullptr, nullptr,
      +[](GObject* view, GAsyncResult* async, gpointer data) {
        auto* out = static_cast<Result*>(data);
        g_autoptr(GError) error = nullptr;
        g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), async, &error);
        if (value) {
          g_autofree char* text = jsc_value_to_string(value);
          out->text = text;
        } else {
          out->text = std::string("script failed: ") + error->message;
        }
        out->done = true;
      },
      &result);
  RunUntil(result.done, kLoadTimeoutMs);
  return result.text;
}

Rgb ScreenView::ColourAt(int x, int y) {
  struct Shot {
    bool done = false;
    GdkTexture* texture = nullptr;
  } shot;
  webkit_web_view_get_snapshot(
      view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      +[](GObject* view, GAsyncResult* async, gpointer data) {
        auto* out = static_cast<Shot*>(data);
        out->texture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), async, nullptr);
        out->done = true;
      },
      &shot);
  RunUntil(shot.done, kLoadTimeoutMs);
  g_autoptr(GdkTexture) texture = shot.texture;
  // No real colour has negative parts, so this value, used also for a point outside the picture,
  // matches no colour a test expects.
  if (!texture) return {-1, -1, -1};
  int width = gdk_texture_get_width(texture), height = gdk_texture_get_height(texture);
  Rgb colour{-1, -1, -1};
  if (x < width && y < height) {
    std::vector<guchar> pixels(size_t(width) * height * 4);
    gdk_texture_download(texture, pixels.data(), size_t(width) * 4);
    // Downloads are in the native-endian ARGB layout: B, G, R, A in memory.
    const guchar* pixel = &pixels[(size_t(y) * width + x) * 4];
    // For a view 400 wide, the point (70, 20) starts at byte (20 * 400 + 70) * 4 = 32280, with
    // blue there and red at 32282, hence the reversed order.
    colour = {pixel[2], pixel[1], pixel[0]};
  }
  return colour;
}

Rgb ScreenView::WaitForColour(int x, int y, Rgb colour) {
  Rgb seen = ColourAt(x, y);
  // The end of a load does not mean the page is painted, so the point is read again up to 40
  // times, 50 ms apart. The last colour seen is returned either way, so a failing test shows what
  // was there.
  for (int tries = 0; seen != colour && tries < 40; ++tries) {
    bool waited = false;
    g_timeout_add(
        50,
        +[](gpointer flag) {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &waited);
    RunUntil(waited, 1000);
    seen = ColourAt(x, y);
  }
  return seen;
}

std::string ScreenView::LocationName() const {
  return vcl::Utf16ToUtf8(engine_->LocationName());
}

std::string ScreenView::Uri() const {
  const char* uri = webkit_web_view_get_uri(view_);
  // The view has no address before its first load, and a string cannot be made from a null
  // pointer.
  return uri ? uri : "";
}
