/*
 * Tells the book server of a link when the mouse comes to it, before any click, through a handler
 * on the view's signal.
 */
#include "ArchivesAhead.h"

#include <string>

namespace {

struct Ahead {
  // Held by reference, so the server must outlive the view.
  BookServer& server;
  // Only one link is remembered: moving over A, B and A again asks three times.
  std::string last;  // the link opened ahead last: resting on it again asks nothing anew
};

void OnMouseTarget(WebKitWebView*, WebKitHitTestResult* hit, guint, Ahead* ahead) {
  if (!webkit_hit_test_result_context_is_link(hit)) return;
  const char* uri = webkit_hit_test_result_get_link_uri(hit);
  if (!uri || ahead->last == uri) return;
  ahead->last = uri;
  ahead->server.OpenAhead(uri);
}

}  // namespace

void OpenArchivesAhead(WebKitWebView* view, BookServer& server) {
  auto* ahead = new Ahead{server, {}};
  // Ties the state to the view, which deletes it when it is finalized.
  g_object_set_data_full(G_OBJECT(view), "kitob-archives-ahead", ahead,
                         [](gpointer data) { delete static_cast<Ahead*>(data); });
  g_signal_connect(view, "mouse-target-changed", G_CALLBACK(OnMouseTarget), ahead);
}
