#include "ForeignWindows.h"

#include <algorithm>
#include <iterator>

#include "ContextMenu.h"
#include "OptionList.h"

namespace {

// What would open a window, save a file or open the inspector.
constexpr WebKitContextMenuAction kLeavingTheBook[] = {
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,  WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW, WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW, WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW, WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK,   WEBKIT_CONTEXT_MENU_ACTION_ENTER_VIDEO_FULLSCREEN,
    WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT,
};

bool LeavesTheBook(WebKitContextMenuItem* item) {
  return std::find(std::begin(kLeavingTheBook), std::end(kLeavingTheBook),
                   webkit_context_menu_item_get_stock_action(item)) != std::end(kLeavingTheBook);
}

gboolean KeepToTheBook(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*) {
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  for (GList* i = items; i; i = i->next)
    if (LeavesTheBook(WEBKIT_CONTEXT_MENU_ITEM(i->data)))
      webkit_context_menu_remove(menu, WEBKIT_CONTEXT_MENU_ITEM(i->data));
  g_list_free(items);
  NameMenuInUzbek(menu);
  // A menu with nothing left in it is not shown.
  return webkit_context_menu_get_n_items(menu) == 0;
}

gboolean Refuse(WebKitWebView*, GObject* request) {
  // One handler serves both chooser signals, whose requests differ in type, so the type is tested
  // before the cast.
  if (WEBKIT_IS_FILE_CHOOSER_REQUEST(request)) webkit_file_chooser_request_cancel(WEBKIT_FILE_CHOOSER_REQUEST(request));
  if (WEBKIT_IS_COLOR_CHOOSER_REQUEST(request))
    webkit_color_chooser_request_cancel(WEBKIT_COLOR_CHOOSER_REQUEST(request));
  return TRUE;
}

// The inspector's keys, and the Unicode entry's.
gboolean IsToolkitKey(GtkEventControllerKey*, guint key, guint, GdkModifierType state) {
  constexpr auto kModifiers = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  const guint lower = gdk_keyval_to_lower(key);
  return (state & gtk_accelerator_get_default_mod_mask()) == kModifiers &&
         (lower == GDK_KEY_i || lower == GDK_KEY_d || lower == GDK_KEY_u);
}

void StopToolkitKeysOnItsWindow(GtkWidget* view, GParamSpec*) {
  GtkRoot* root = gtk_widget_get_root(view);
  if (!GTK_IS_WINDOW(root)) return;
  StopToolkitKeys(GTK_WINDOW(root));
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(StopToolkitKeysOnItsWindow), nullptr);
}

// WebKit keeps an unseen text view of its own inside the web view, and hands it every key
// pressed to learn the editing command the key stands for.
void KeepKeyReadersPopupsClosed(WebKitWebView* view) {
  for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(view)); child;
       child = gtk_widget_get_next_sibling(child))
    if (GTK_IS_TEXT_VIEW(child)) KeepTextPopupsClosed(child);
}

}  // namespace

void RefuseForeignWindows(WebKitWebView* view) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(Refuse), nullptr);
  g_signal_connect(view, "run-color-chooser", G_CALLBACK(Refuse), nullptr);
  g_signal_connect(view, "context-menu", G_CALLBACK(KeepToTheBook), nullptr);
  g_signal_connect(view, "notify::root", G_CALLBACK(StopToolkitKeysOnItsWindow), nullptr);
  KeepKeyReadersPopupsClosed(view);
  ListLongOptionMenus(view);
}

void StopToolkitKeys(GtkWindow* window) {
  // Seen before any widget of the window, the web view included, takes the keys.
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(IsToolkitKey), nullptr);
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
}

void KeepTextPopupsClosed(GtkWidget* text) {
  // The widget turns its emoji action on again whenever it becomes editable, unless told that
  // its text takes no emoji.
  GtkInputHints hints;
  g_object_get(text, "input-hints", &hints, nullptr);
  g_object_set(text, "input-hints", GtkInputHints(hints | GTK_INPUT_HINT_NO_EMOJI), nullptr);
  gtk_widget_action_set_enabled(text, "misc.insert-emoji", FALSE);
  gtk_widget_action_set_enabled(text, "menu.popup", FALSE);
}
