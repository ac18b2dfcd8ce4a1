#include "KeyNames.h"

#include <array>
#include <string>
#include <utility>

namespace vcl::gtk {

namespace {

// The keys that type no character, by the names a page's key events give them.
constexpr std::array<std::pair<guint, const char*>, 26> kNamedKeys{{
    {GDK_KEY_Left, "ArrowLeft"},
    {GDK_KEY_Right, "ArrowRight"},
    {GDK_KEY_Up, "ArrowUp"},
    {GDK_KEY_Down, "ArrowDown"},
    {GDK_KEY_BackSpace, "Backspace"},
    {GDK_KEY_Tab, "Tab"},
    {GDK_KEY_ISO_Left_Tab, "Tab"},
    {GDK_KEY_Return, "Enter"},
    {GDK_KEY_KP_Enter, "Enter"},
    {GDK_KEY_Escape, "Escape"},
    {GDK_KEY_Home, "Home"},
    {GDK_KEY_End, "End"},
    {GDK_KEY_Page_Up, "PageUp"},
    {GDK_KEY_Page_Down, "PageDown"},
    {GDK_KEY_Delete, "Delete"},
    {GDK_KEY_F1, "F1"},
    {GDK_KEY_F2, "F2"},
    {GDK_KEY_F3, "F3"},
    {GDK_KEY_F4, "F4"},
    {GDK_KEY_F5, "F5"},
    {GDK_KEY_F6, "F6"},
    {GDK_KEY_F7, "F7"},
    {GDK_KEY_F8, "F8"},
    {GDK_KEY_F9, "F9"},
    {GDK_KEY_F10, "F10"},
    {GDK_KEY_F11, "F11"},
}};

// A letter of another alphabet stands for the Latin letter of its key in the first layout,
// so Ctrl+Q is one key on a Cyrillic layout and a Latin one, as in every program.
gunichar LatinOf(GdkDisplay* display, guint keycode, gunichar typed) {
  if (typed < 0x80 || !g_unichar_isalpha(typed)) return typed;
  GdkKeymapKey* keys = nullptr;
  guint* keyvals = nullptr;
  int count = 0;
  gunichar latin = typed;
  if (gdk_display_map_keycode(display, keycode, &keys, &keyvals, &count))
    for (int i = 0; i < count; ++i)
      if (keys[i].group == 0 && keys[i].level == 0 && gdk_keyval_to_unicode(keyvals[i]) < 0x80 &&
          g_unichar_isalpha(gdk_keyval_to_unicode(keyvals[i])))
        latin = gdk_keyval_to_unicode(keyvals[i]);
  g_free(keys);
  g_free(keyvals);
  return latin;
}

std::optional<std::string> NameOf(GdkDisplay* display, guint keyval, guint keycode) {
  for (const auto& [named, name] : kNamedKeys)
    if (named == keyval) return name;
  gunichar typed = gdk_keyval_to_unicode(keyval);
  if (!typed || g_unichar_iscntrl(typed)) return std::nullopt;
  typed = LatinOf(display, keycode, typed);
  char utf8[8] = {};
  g_unichar_to_utf8(typed, utf8);
  return utf8;
}

}  // namespace

std::optional<TKeyPress> KeyPressOf(GdkDisplay* display, guint keyval, guint keycode, GdkModifierType state) {
  std::optional<std::string> name = NameOf(display, keyval, keycode);
  if (!name) return std::nullopt;
  TKeyPress press{.Key = std::move(*name), .Shift = {}};
  if (state & GDK_CONTROL_MASK) press.Shift.insert(TShift::ssCtrl);
  if (state & GDK_ALT_MASK) press.Shift.insert(TShift::ssAlt);
  if (state & GDK_SHIFT_MASK) press.Shift.insert(TShift::ssShift);
  // X11 servers often give Alt the Meta modifier as well; the Windows key is Super.
  if (state & GDK_SUPER_MASK) press.Shift.insert(TShift::ssMeta);
  return press;
}

}  // namespace vcl::gtk
