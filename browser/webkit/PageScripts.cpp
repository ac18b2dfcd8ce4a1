#include "PageScripts.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "OldPlayers.h"
#include "OwnPages.h"

// Compiled in from scripts/*.js.
extern const char BookMedia_js[];
extern const char PageKeys_js[];
extern const char OldEngine_js[];
extern const char OldDialogs_js[];
extern const char OldFonts_js[];
extern const char WindowClose_js[];
extern const char FindInPage_js[];

namespace {

// The script with what `token` stands for put in, as a string of JavaScript.
std::string WithText(std::string_view script, std::string_view token, const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    quoted += c;
  }
  quoted += '"';
  std::string out(script);
  for (size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + quoted.size()))
    out.replace(at, token.size(), quoted);
  return out;
}

template <size_t N>
std::string Words(const std::string_view (&words)[N]) {
  std::string joined;
  for (std::string_view word : words) joined += (joined.empty() ? "" : "|") + std::string(word);
  return joined;
}

// BookMedia.js with where the player reads the book's sounds and films, the texts of our box in
// place of what it cannot play, and the book room's lists of how the old engine's players are
// known.
std::string BookMediaWith(const std::string& mediaBase) {
  const messages::PlaceholderTexts texts = messages::UnplayablePlaceholder();
  std::string script = WithText(BookMedia_js, "KITOB_MEDIA_BASE", mediaBase);
  script = WithText(script, "KITOB_UNPLAYABLE_SENTENCE", texts.sentence);
  script = WithText(script, "KITOB_UNPLAYABLE_DETAIL", texts.detail);
  script = WithText(script, "KITOB_UNPLAYABLE_OPEN", texts.open);
  script = WithText(script, "KITOB_FILM_EXTENSIONS", Words(book::kFilmExtensions));
  script = WithText(script, "KITOB_SOUND_EXTENSIONS", Words(book::kSoundExtensions));
  script = WithText(script, "KITOB_FLASH_EXTENSIONS", Words(book::kFlashExtensions));
  script = WithText(script, "KITOB_FLASH_TYPE", std::string(book::kFlashType));
  script = WithText(script, "KITOB_PLAYER_CLASSES", Words(book::kPlayerClasses));
  script = WithText(script, "KITOB_FLASH_CLASS", std::string(book::kFlashClass));
  script = WithText(script, "KITOB_FLASH_FILE_PARAMS", Words(book::kFlashFileParams));
  return WithText(script, "KITOB_PLAYER_FILE_PARAMS", Words(book::kPlayerFileParams));
}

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

void AddPageScripts(WebKitUserContentManager* manager, const std::string& mediaBase) {
  const std::string bookMedia = BookMediaWith(mediaBase);
  for (const char* source : {OldEngine_js, OldDialogs_js, OldFonts_js, bookMedia.c_str()})
    AddAtDocumentStart(manager, webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  for (const char* source : {PageKeys_js, WindowClose_js})
    AddAtDocumentStart(manager, webkit_user_script_new_for_world(source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                                 kKeysWorld, nullptr, nullptr));
  webkit_user_content_manager_register_script_message_handler(manager, kPageKeysHandler, kKeysWorld);
  webkit_user_content_manager_register_script_message_handler(manager, kWindowCloseHandler, kKeysWorld);
  // The find bar's side of the page, out of the page's reach; it reads the frames' text from
  // the top frame. The highlights are the document's own (no element is added to the page),
  // coloured the same on every page, whatever its own styles.
  AddAtDocumentStart(manager, webkit_user_script_new_for_world(FindInPage_js, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kFindWorld,
                                                               nullptr, nullptr));
  g_autoptr(WebKitUserStyleSheet) highlights = webkit_user_style_sheet_new(
      "::highlight(kitob-find) { background-color: #ffe100; color: #000000; }"
      " ::highlight(kitob-find-current) { background-color: #ff7a00; color: #000000; }",
      WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(manager, highlights);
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
