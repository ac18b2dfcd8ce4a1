#include "PagePopups.h"

#include <vector>

#include "ShownText.h"

namespace {

void CutLabels(GtkWidget* widget) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_LABEL(child)) {
      const char* text = gtk_label_get_text(GTK_LABEL(child));
      if (const std::string shown = ShownText(text); shown != text) gtk_label_set_text(GTK_LABEL(child), shown.c_str());
    }
    CutLabels(child);
  }
}

// A popup is made with its text and put over the page before it is shown.
void OnViewChildren(GListModel* children, guint position, guint, guint added, gpointer) {
  for (guint i = position; i < position + added; ++i) {
    g_autoptr(GObject) child = G_OBJECT(g_list_model_get_item(children, i));
    if (!GTK_IS_POPOVER(child)) continue;
    gtk_popover_set_autohide(GTK_POPOVER(child), FALSE);
    CutLabels(GTK_WIDGET(child));
  }
}

GtkWidget* PopupHolding(GtkWidget* view, GtkWidget* widget) {
  for (GtkWidget* child = gtk_widget_get_first_child(view); child; child = gtk_widget_get_next_sibling(child))
    if (GTK_IS_POPOVER(child) && gtk_widget_is_ancestor(widget, child)) return child;
  return nullptr;
}

constexpr const char* kPopupFocus = "kitob-popup-focus";

// The view takes the focus at every button's release. A popup that opened while the button was
// still down (a <select>'s menu opens at the press) would then lose the reader's keys to the
// page underneath, for want of a grab; so the focus it had goes back to it. (The engine's menu
// takes the focus before it shows.)
void OnFocusMoved(GtkWindow* window, GParamSpec*, GtkWidget* view) {
  auto* heldInPopup = static_cast<GWeakRef*>(g_object_get_data(G_OBJECT(view), kPopupFocus));
  GtkWidget* focus = gtk_window_get_focus(window);
  if (focus && PopupHolding(view, focus)) {
    g_weak_ref_set(heldInPopup, focus);
    return;
  }
  g_autoptr(GtkWidget) held = GTK_WIDGET(g_weak_ref_get(heldInPopup));
  if (focus != view || !held) return;
  if (GtkWidget* popup = PopupHolding(view, held); popup && gtk_widget_get_visible(popup)) gtk_widget_grab_focus(held);
}

void ForgetPopupFocus(gpointer heldInPopup) {
  g_weak_ref_clear(static_cast<GWeakRef*>(heldInPopup));
  delete static_cast<GWeakRef*>(heldInPopup);
}

// True when a popup was open. A popup may go as it closes, so they are all found first.
bool ClosePopups(GtkWidget* view, GdkSurface* spared) {
  std::vector<GtkPopover*> open;
  for (GtkWidget* child = gtk_widget_get_first_child(view); child; child = gtk_widget_get_next_sibling(child))
    if (GTK_IS_POPOVER(child) && gtk_widget_get_visible(child) &&
        !(spared && gtk_native_get_surface(GTK_NATIVE(child)) == spared))
      open.push_back(GTK_POPOVER(g_object_ref(child)));
  for (GtkPopover* popup : open) {
    gtk_popover_popdown(popup);
    g_object_unref(popup);
  }
  return !open.empty();
}

// A gesture here would take part in telling clicks apart, and lose the toolbar a click that
// comes soon after one on the page; the press is only looked at.
gboolean OnEvent(GtkEventControllerLegacy*, GdkEvent* event, GtkWidget* view) {
  if (gdk_event_get_event_type(event) == GDK_BUTTON_PRESS) ClosePopups(view, gdk_event_get_surface(event));
  return FALSE;
}

gboolean OnKey(GtkEventControllerKey*, guint key, guint, GdkModifierType, GtkWidget* view) {
  return key == GDK_KEY_Escape && ClosePopups(view, nullptr);
}

// Seen before anything in the window takes the press or the key, and taken from none of them.
void WatchItsWindow(GtkWidget* view, GParamSpec*) {
  GtkRoot* root = gtk_widget_get_root(view);
  if (!GTK_IS_WINDOW(root)) return;
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(WatchItsWindow), nullptr);
  GtkEventController* presses = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(presses, GTK_PHASE_CAPTURE);
  g_signal_connect_object(presses, "event", G_CALLBACK(OnEvent), view, G_CONNECT_DEFAULT);
  gtk_widget_add_controller(GTK_WIDGET(root), presses);
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect_object(keys, "key-pressed", G_CALLBACK(OnKey), view, G_CONNECT_DEFAULT);
  gtk_widget_add_controller(GTK_WIDGET(root), keys);
  auto* heldInPopup = new GWeakRef;
  g_weak_ref_init(heldInPopup, nullptr);
  g_object_set_data_full(G_OBJECT(view), kPopupFocus, heldInPopup, ForgetPopupFocus);
  g_signal_connect_object(root, "notify::focus-widget", G_CALLBACK(OnFocusMoved), view, G_CONNECT_DEFAULT);
}

}  // namespace

void KeepPagePopupsInBounds(WebKitWebView* view) {
  GListModel* children = gtk_widget_observe_children(GTK_WIDGET(view));
  g_signal_connect(children, "items-changed", G_CALLBACK(OnViewChildren), nullptr);
  // The watch lasts as long as the view.
  g_object_set_data_full(G_OBJECT(view), "kitob-page-popups", children, g_object_unref);
  g_signal_connect(view, "notify::root", G_CALLBACK(WatchItsWindow), nullptr);
}
