#pragma once
#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <string>

#include "BookServer.h"
#include "TWebBrowser.h"

namespace browser {

// The component's engine: the one owner of the book's web view (see BookWebView.h), whose
// signals are all connected here.
class WebKitEngine : public WebEngine {
 public:
  explicit WebKitEngine(std::function<void()> onCommandStateChange);
  ~WebKitEngine() override;

  void Navigate(const std::string& path) override;
  // For a local page: its file name, as on disk. For the page that stands in for one that
  // could not be opened: that page's title. For any other page: its whole URI.
  std::u16string LocationName() const override;
  void* Widget() override { return view_; }

 private:
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, const char* uri, GError* error,
                               gpointer self);
  static void OnUriChanged(WebKitWebView* view, GParamSpec*, gpointer self);
  static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);

  std::function<void()> onCommandStateChange_;
  BookServer server_;  // outlives the view, whose requests it answers
  WebKitWebView* view_;
  std::string shownUri_;       // the URI of the page shown now, known once its load is committed
  bool shownIsError_ = false;  // that page is the one that stands in for a page that failed
  bool errorPending_ = false;  // the next load to start is such a page
};

}  // namespace browser
