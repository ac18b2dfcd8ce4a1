#include "WebKitEngine.h"

#include "BookWebView.h"
#include "ErrorPage.h"
#include "Exception.h"
#include "GPtr.h"
#include "Strings.h"

namespace browser {

namespace {

const bool installed = [] {
  SetWebEngineFactory([](std::function<void()> onCommandStateChange) -> std::unique_ptr<WebEngine> {
    return std::make_unique<WebKitEngine>(std::move(onCommandStateChange));
  });
  return true;
}();

}  // namespace

WebKitEngine::WebKitEngine(std::function<void()> onCommandStateChange)
    : onCommandStateChange_(std::move(onCommandStateChange)) {
  (void)installed;
  view_ = NewBookWebView(server_);
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(view_, "notify::uri", G_CALLBACK(OnUriChanged), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
}

WebKitEngine::~WebKitEngine() {
  g_signal_handlers_disconnect_by_data(view_, this);
  g_object_unref(view_);
}

void WebKitEngine::Navigate(const std::string& path) {
  if (!g_path_is_absolute(path.c_str()))
    throw vcl::Exception("Cannot open the page \"" + path + "\": it is not a full path");
  std::string file = TakeString(g_filename_from_utf8(path.c_str(), -1, nullptr, nullptr, nullptr));
  if (file.empty()) file = path;
  server_.GrantFolder(TakeString(g_path_get_dirname(file.c_str())));
  webkit_web_view_load_uri(view_, server_.AddressOf(file).c_str());
}

std::u16string WebKitEngine::LocationName() const {
  if (shownIsError_) return vcl::Utf8ToUtf16(ErrorPageTitle());
  return vcl::Utf8ToUtf16(server_.LocationName(shownUri_));
}

void WebKitEngine::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<WebKitEngine*>(data);
  if (event == WEBKIT_LOAD_COMMITTED) {
    const char* uri = webkit_web_view_get_uri(view);
    self->shownUri_ = uri ? uri : "";
    self->shownIsError_ = self->errorPending_;
    self->errorPending_ = false;
  }
  self->onCommandStateChange_();
}

gboolean WebKitEngine::OnLoadFailed(WebKitWebView* view, WebKitLoadEvent, const char* uri, GError* error,
                                    gpointer data) {
  // A load given up for another one is no failure to show.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return FALSE;
  if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
    return FALSE;
  auto* self = static_cast<WebKitEngine*>(data);
  self->errorPending_ = true;
  webkit_web_view_load_alternate_html(view, ErrorPageHtml(uri, error->message).c_str(), uri, nullptr);
  return TRUE;
}

void WebKitEngine::OnUriChanged(WebKitWebView*, GParamSpec*, gpointer data) {
  // A move within the page (an anchor) changes the URI without a load; the page, and so
  // its name, stays the one committed last.
  static_cast<WebKitEngine*>(data)->onCommandStateChange_();
}

gboolean WebKitEngine::OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A page's link straight to a local file goes the way the book's own files go: archives are
  // read by us, letter case is forgiven, and only the book's folders may be opened.
  std::string path = g_str_has_prefix(uri, "file:") ? TakeString(g_filename_from_uri(uri, nullptr, nullptr)) : "";
  if (path.empty()) return FALSE;
  const std::string target = static_cast<WebKitEngine*>(data)->server_.AddressOf(path);
  webkit_policy_decision_ignore(decision);
  webkit_web_view_load_uri(view, target.c_str());
  return TRUE;
}

}  // namespace browser
