#include "OptionList.h"

#include "ShownText.h"

namespace {

// Up to this many rows of a line each the web view's own menu opens within a fraction of a
// second, and it looks like every other menu of the desktop.
constexpr guint kLongMenu = 1000;
constexpr int kGroupChildIndent = 12;

// One open list: the menu it answers and the popover that shows it.
struct OpenList {
  WebKitOptionMenu* menu;
  GtkWidget* popover;
  GtkEventController* presses;  // on the view, while the list is open
  bool closed = false;
};

GListModel* Labels(WebKitOptionMenu* menu) {
  GtkStringList* labels = gtk_string_list_new(nullptr);
  for (guint i = 0, n = webkit_option_menu_get_n_items(menu); i < n; ++i)
    gtk_string_list_append(labels,
                           ShownText(webkit_option_menu_item_get_label(webkit_option_menu_get_item(menu, i))).c_str());
  return G_LIST_MODEL(labels);
}

guint SelectedOption(WebKitOptionMenu* menu) {
  for (guint i = 0, n = webkit_option_menu_get_n_items(menu); i < n; ++i)
    if (webkit_option_menu_item_is_selected(webkit_option_menu_get_item(menu, i))) return i;
  return GTK_INVALID_LIST_POSITION;
}

void SetUpRow(GtkSignalListItemFactory*, GtkListItem* row) {
  GtkWidget* label = gtk_label_new(nullptr);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  gtk_list_item_set_child(row, label);
}

void SetWeight(GtkLabel* label, PangoWeight weight) {
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_weight_new(weight));
  gtk_label_set_attributes(label, attributes);
  pango_attr_list_unref(attributes);
}

// Group headings are shown in bold above their indented options; neither they nor a disabled
// option can be picked.
void BindRow(GtkSignalListItemFactory*, GtkListItem* row, WebKitOptionMenu* menu) {
  WebKitOptionMenuItem* option = webkit_option_menu_get_item(menu, gtk_list_item_get_position(row));
  GtkWidget* label = gtk_list_item_get_child(row);
  gtk_label_set_text(GTK_LABEL(label), gtk_string_object_get_string(GTK_STRING_OBJECT(gtk_list_item_get_item(row))));
  const bool heading = webkit_option_menu_item_is_group_label(option);
  const bool enabled = webkit_option_menu_item_is_enabled(option);
  SetWeight(GTK_LABEL(label), heading ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  gtk_widget_set_margin_start(label, webkit_option_menu_item_is_group_child(option) ? kGroupChildIndent : 0);
  gtk_widget_set_sensitive(label, enabled);
  gtk_list_item_set_selectable(row, enabled && !heading);
  gtk_list_item_set_activatable(row, enabled && !heading);
}

GtkWidget* OptionRows(WebKitOptionMenu* menu) {
  GtkSingleSelection* choice = gtk_single_selection_new(Labels(menu));
  gtk_single_selection_set_autoselect(choice, FALSE);
  gtk_single_selection_set_selected(choice, SelectedOption(menu));
  GtkListItemFactory* rows = gtk_signal_list_item_factory_new();
  g_signal_connect(rows, "setup", G_CALLBACK(SetUpRow), nullptr);
  g_signal_connect(rows, "bind", G_CALLBACK(BindRow), menu);
  GtkWidget* list = gtk_list_view_new(GTK_SELECTION_MODEL(choice), rows);
  gtk_list_view_set_single_click_activate(GTK_LIST_VIEW(list), TRUE);
  return list;
}

// The popover goes once whatever emitted the close has returned.
void Forget(OpenList* open) {
  g_signal_handlers_disconnect_by_data(open->menu, open);
  g_signal_handlers_disconnect_by_data(open->popover, open);
  if (GtkWidget* view = gtk_widget_get_parent(open->popover)) {
    g_signal_handlers_disconnect_by_data(view, open);
    gtk_widget_remove_controller(view, open->presses);
    gtk_widget_unparent(open->popover);
  }
  g_object_unref(open->presses);
  g_object_unref(open->popover);
  g_object_unref(open->menu);
  delete open;
}

// The menu closes when the reader picks or goes, and when the page takes the <select> away.
void OnMenuClose(WebKitOptionMenu*, OpenList* open) {
  if (open->closed) return;
  open->closed = true;
  gtk_popover_popdown(GTK_POPOVER(open->popover));
  g_idle_add_once(reinterpret_cast<GSourceOnceFunc>(Forget), open);
}

void OnPopoverClosed(GtkPopover*, OpenList* open) {
  if (!open->closed) webkit_option_menu_close(open->menu);
}

// The list takes no grab, so that the toolbar answers the first click while it is open (the
// page that goes closes the menu); a press on the page closes it as well, and goes on to the page.
void OnPressElsewhere(GtkGestureClick* presses, int, double, double, OpenList* open) {
  GdkEvent* press = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(presses));
  if (gdk_event_get_surface(press) != gtk_native_get_surface(GTK_NATIVE(open->popover)))
    webkit_option_menu_close(open->menu);
}

void OnPicked(GtkListView*, guint position, OpenList* open) {
  webkit_option_menu_activate_item(open->menu, position);
  webkit_option_menu_close(open->menu);
}

// Once the list has been laid out around the chosen option, it shows, and the chosen option's
// row takes the focus: the keys move on from it, as in the view's own menu.
void FocusChosen(GdkFrameClock* clock, GtkWidget* list) {
  g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(FocusChosen), list);
  gtk_widget_set_opacity(list, 1);
  GtkWidget* row =
      gtk_widget_pick(list, gtk_widget_get_width(list) / 2.0, gtk_widget_get_height(list) / 2.0, GTK_PICK_DEFAULT);
  while (row && gtk_widget_get_parent(row) != list) row = gtk_widget_get_parent(row);
  if (row) gtk_widget_grab_focus(row);
  g_object_unref(list);
}

void CentreChosen(GtkListView* list) {
  GtkAdjustment* rows = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(list));
  GListModel* options = G_LIST_MODEL(gtk_list_view_get_model(list));
  const double row = gtk_adjustment_get_upper(rows) / g_list_model_get_n_items(options);
  const guint chosen = gtk_single_selection_get_selected(GTK_SINGLE_SELECTION(options));
  gtk_adjustment_set_value(rows, row * (chosen + 0.5) - gtk_adjustment_get_page_size(rows) / 2);
  g_signal_connect(gtk_widget_get_frame_clock(GTK_WIDGET(list)), "after-paint", G_CALLBACK(FocusChosen), list);
}

// The list shows with the option chosen so far in its middle, once it has laid out its first
// rows; until then it is not drawn, so that the reader never sees it jump. (The list's own
// scroll to an item leaves it empty or deaf to the pointer when done before.)
void ScrollToChosen(GtkAdjustment* rows, GtkListView* list) {
  if (gtk_adjustment_get_upper(rows) <= gtk_adjustment_get_page_size(rows)) return;
  g_signal_handlers_disconnect_by_func(rows, reinterpret_cast<gpointer>(ScrollToChosen), list);
  g_idle_add_once(reinterpret_cast<GSourceOnceFunc>(CentreChosen), g_object_ref(list));
}

// The page that goes takes its menu with it.
void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, OpenList* open) {
  if (event == WEBKIT_LOAD_STARTED) webkit_option_menu_close(open->menu);
}

GtkWidget* ScrolledRows(WebKitWebView* view, WebKitOptionMenu* menu, OpenList* open) {
  GtkWidget* list = OptionRows(menu);
  g_signal_connect(list, "activate", G_CALLBACK(OnPicked), open);
  GtkWidget* scrolled = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scrolled),
                                             gtk_widget_get_height(GTK_WIDGET(view)) / 3);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), list);
  auto* choice = GTK_SINGLE_SELECTION(gtk_list_view_get_model(GTK_LIST_VIEW(list)));
  if (gtk_single_selection_get_selected(choice) != GTK_INVALID_LIST_POSITION) {
    gtk_widget_set_opacity(list, 0);
    g_signal_connect(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled)), "changed",
                     G_CALLBACK(ScrollToChosen), list);
  }
  return scrolled;
}

// Below the <select>, as wide as it is. A child of the view, as the view's own menu is: the
// keys the list takes stay within the view, which would otherwise tell the page that its
// <select> lost the focus, and the page would close the menu.
void PlaceBelow(GtkPopover* popover, GdkRectangle* select, WebKitWebView* view) {
  gtk_popover_set_has_arrow(popover, FALSE);
  gtk_popover_set_autohide(popover, FALSE);
  gtk_popover_set_position(popover, GTK_POS_BOTTOM);
  gtk_popover_set_pointing_to(popover, select);
  gtk_widget_set_size_request(GTK_WIDGET(popover), select->width, -1);
  gtk_widget_set_parent(GTK_WIDGET(popover), GTK_WIDGET(view));
}

void WatchForTheEnd(OpenList* open, WebKitWebView* view) {
  g_signal_connect(open->popover, "closed", G_CALLBACK(OnPopoverClosed), open);
  g_signal_connect(open->menu, "close", G_CALLBACK(OnMenuClose), open);
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), open);
  gtk_event_controller_set_propagation_phase(open->presses, GTK_PHASE_CAPTURE);
  g_signal_connect(open->presses, "pressed", G_CALLBACK(OnPressElsewhere), open);
  gtk_widget_add_controller(GTK_WIDGET(view), GTK_EVENT_CONTROLLER(g_object_ref(open->presses)));
}

// The web view's own menu lays out each label whole, on one line: a thousand of ten thousand
// characters each hold the window for good.
bool FitsTheViewsMenu(WebKitOptionMenu* menu) {
  const guint n = webkit_option_menu_get_n_items(menu);
  if (n > kLongMenu) return false;
  for (guint i = 0; i < n; ++i) {
    const char* label = webkit_option_menu_item_get_label(webkit_option_menu_get_item(menu, i));
    if (label && ShownLine(label) != label) return false;
  }
  return true;
}

gboolean ShowOptionList(WebKitWebView* view, WebKitOptionMenu* menu, GdkRectangle* select) {
  if (FitsTheViewsMenu(menu)) return FALSE;
  auto* open = new OpenList{WEBKIT_OPTION_MENU(g_object_ref(menu)), GTK_WIDGET(g_object_ref_sink(gtk_popover_new())),
                            GTK_EVENT_CONTROLLER(gtk_gesture_click_new())};
  GtkWidget* rows = ScrolledRows(view, menu, open);
  gtk_popover_set_child(GTK_POPOVER(open->popover), rows);
  PlaceBelow(GTK_POPOVER(open->popover), select, view);
  WatchForTheEnd(open, view);
  gtk_popover_popup(GTK_POPOVER(open->popover));
  gtk_widget_grab_focus(gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(rows)));
  return TRUE;
}

}  // namespace

void ListLongOptionMenus(WebKitWebView* view) {
  g_signal_connect(view, "show-option-menu", G_CALLBACK(ShowOptionList), nullptr);
}
