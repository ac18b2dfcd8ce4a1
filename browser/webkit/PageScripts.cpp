#include "PageScripts.h"

#include <initializer_list>

// Compiled in from scripts/*.js.
extern const char BookMedia_js[];
extern const char PageKeys_js[];
extern const char OldEngine_js[];

namespace {

// The world the keys' script runs in, apart from the page's own scripts.
constexpr const char* kKeysWorld = "kitob-keys";

void AddAtDocumentStart(WebKitUserContentManager* manager, WebKitUserScript* script) {
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

bool Flag(JSCValue* pressed, const char* name) {
  g_autoptr(JSCValue) value = jsc_value_object_get_property(pressed, name);
  return jsc_value_to_boolean(value);
}

}  // namespace

void AddPageScripts(WebKitUserContentManager* manager) {
  for (const char* source : {OldEngine_js, BookMedia_js})
    AddAtDocumentStart(manager, webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  AddAtDocumentStart(manager, webkit_user_script_new_for_world(PageKeys_js, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kKeysWorld,
                                                               nullptr, nullptr));
  webkit_user_content_manager_register_script_message_handler(manager, kPageKeysHandler, kKeysWorld);
}

void EnterPage(WebKitWebView* view, bool atStart) {
  webkit_web_view_evaluate_javascript(view, atStart ? "kitobEnterPage(true)" : "kitobEnterPage(false)", -1, kKeysWorld,
                                      nullptr, nullptr, nullptr, nullptr);
}

std::optional<vcl::TKeyPress> PageKeyOf(JSCValue* pressed) {
  if (!jsc_value_is_object(pressed)) return std::nullopt;
  g_autoptr(JSCValue) key = jsc_value_object_get_property(pressed, "key");
  if (!jsc_value_is_string(key)) return std::nullopt;
  g_autofree char* name = jsc_value_to_string(key);
  vcl::TKeyPress press{.Key = name, .Shift = {}, .InTextField = Flag(pressed, "inTextField")};
  using vcl::TShift;
  for (auto [flag, shift] : {std::pair{"ctrl", TShift::ssCtrl}, std::pair{"alt", TShift::ssAlt},
                             std::pair{"shift", TShift::ssShift}, std::pair{"meta", TShift::ssMeta}})
    if (Flag(pressed, flag)) press.Shift.insert(shift);
  return press;
}
