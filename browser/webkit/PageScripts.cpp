#include "PageScripts.h"

#include <initializer_list>

// Compiled in from scripts/*.js.
extern const char BookMedia_js[];
extern const char HistoryKeys_js[];
extern const char OldEngine_js[];
extern const char FindInPage_js[];

namespace {

void AddAtDocumentStart(WebKitUserContentManager* manager, const char* source) {
  g_autoptr(WebKitUserScript) script = webkit_user_script_new(
      source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
}

}  // namespace

void AddPageScripts(WebKitUserContentManager* manager) {
  for (const char* source : {OldEngine_js, BookMedia_js, HistoryKeys_js}) AddAtDocumentStart(manager, source);
  // The find bar's side of the page, out of the page's reach; it reads the frames' text from
  // the top frame. The highlights are the document's own (no element is added to the page),
  // coloured the same on every page, whatever its own styles.
  g_autoptr(WebKitUserScript) find =
      webkit_user_script_new_for_world(FindInPage_js, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kFindWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, find);
  g_autoptr(WebKitUserStyleSheet) highlights = webkit_user_style_sheet_new(
      "::highlight(kitob-find) { background-color: #ffe100; color: #000000; }"
      " ::highlight(kitob-find-current) { background-color: #ff7a00; color: #000000; }",
      WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(manager, highlights);
}
