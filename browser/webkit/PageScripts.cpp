/*
 * Hands three scripts, linked in as null-terminated strings, to a content manager, each as its own
 * user script.
 */
#include "PageScripts.h"

#include <initializer_list>

// Compiled in from scripts/*.js.
extern const char BookMedia_js[];
extern const char HistoryKeys_js[];
extern const char OldEngine_js[];

namespace {

void AddAtDocumentStart(WebKitUserContentManager* manager, const char* source) {
  // The two null lists would allow or block addresses; without them the script runs whatever the
  // address.
  g_autoptr(WebKitUserScript) script = webkit_user_script_new(
      source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
}

}  // namespace

void AddPageScripts(WebKitUserContentManager* manager) {
  for (const char* source : {OldEngine_js, BookMedia_js, HistoryKeys_js}) AddAtDocumentStart(manager, source);
}
