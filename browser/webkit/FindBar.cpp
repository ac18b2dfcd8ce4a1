/*
 * Builds the find bar from GTK widgets and turns what the reader does in it into calls on the
 * events it was given; it does no searching itself, and the count it shows is handed to it through
 * ShowCount. A key pressed inside the bar is seen in the capture phase and tried in turn as Enter,
 * as one of the reader's keys and as typed text. Text keys that arrive out of order are put back
 * by their event times, in a state that Open resets.
 */
#include "FindBar.h"

#include <algorithm>

#include "FindTexts.h"

namespace {

// Its own colours, so that the bar reads the same over any page.
constexpr char kStyle[] =
    ".kitob-find-bar { background: #f2f2f2; color: #000000; border: 1px solid #808080; border-radius: 4px;"
    " padding: 4px; }";

GtkWidget* Button(const std::string& label, GtkWidget* box, GCallback clicked, gpointer data) {
  GtkWidget* button = gtk_button_new_with_label(label.c_str());
  // A click on a button leaves the keyboard where it was, so the reader can go on typing in the
  // field.
  gtk_widget_set_focus_on_click(button, FALSE);
  g_signal_connect_swapped(button, "clicked", clicked, data);
  gtk_box_append(GTK_BOX(box), button);
  return button;
}

void AddStyle(GtkWidget* widget) {
  // Built on the first call and kept for the program's life; later bars share it.
  static GtkCssProvider* style = [] {
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kStyle, -1);
    return provider;
  }();
  gtk_style_context_add_provider_for_display(gtk_widget_get_display(widget), GTK_STYLE_PROVIDER(style),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

FindBar::FindBar(Events events) : events_(std::move(events)) {
  bar_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
  // Takes the floating reference as the bar's own, which the destructor gives back.
  g_object_ref_sink(bar_);
  gtk_widget_add_css_class(bar_, "kitob-find-bar");
  gtk_accessible_update_property(GTK_ACCESSIBLE(bar_), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 messages::FindPlaceholder().c_str(), -1);
  gtk_widget_set_margin_end(bar_, 16);
  gtk_widget_set_margin_bottom(bar_, 8);
  gtk_widget_set_visible(bar_, FALSE);
  AddStyle(bar_);

  field_ = gtk_entry_new();
  gtk_entry_set_placeholder_text(GTK_ENTRY(field_), messages::FindPlaceholder().c_str());
  gtk_editable_set_width_chars(GTK_EDITABLE(field_), 24);
  gtk_accessible_update_property(GTK_ACCESSIBLE(field_), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 messages::FindPlaceholder().c_str(), -1);
  // "/" opens the bar from the page, which lets the key through to the view; the view may then
  // hand the same key on to the field that has the keyboard by now. Typed so soon, it is that.
  g_signal_connect(gtk_editable_get_delegate(GTK_EDITABLE(field_)), "insert-text",
                   G_CALLBACK(+[](GtkEditable* text, const char* inserted, int, int*, FindBar* self) {
                     constexpr gint64 kOpeningKeyLasts = G_USEC_PER_SEC / 4;
                     // The limit is 250,000 microseconds: a lone "/" 100 ms after Open is dropped,
                     // one after 300 ms is typed. Stopping the signal here keeps the default
                     // handler from inserting the text.
                     if (g_strcmp0(inserted, "/") == 0 && g_get_monotonic_time() - self->openedAt_ < kOpeningKeyLasts)
                       g_signal_stop_emission_by_name(text, "insert-text");
                   }),
                   this);
  g_signal_connect_swapped(field_, "changed",
                           G_CALLBACK(+[](FindBar* self) { self->events_.queryChanged(self->Query()); }), this);
  gtk_box_append(GTK_BOX(bar_), field_);
  count_ = gtk_label_new(messages::FindCount(0, 0).c_str());
  gtk_label_set_width_chars(GTK_LABEL(count_), 9);
  gtk_box_append(GTK_BOX(bar_), count_);
  Button(messages::FindPrevious(), bar_, G_CALLBACK(+[](FindBar* self) { self->events_.step(-1); }), this);
  Button(messages::FindNext(), bar_, G_CALLBACK(+[](FindBar* self) { self->events_.step(1); }), this);
  Button(messages::FindWholeBook(), bar_, G_CALLBACK(+[](FindBar* self) { self->events_.wholeBook(); }), this);
  Button(messages::FindClose(), bar_, G_CALLBACK(+[](FindBar* self) { self->events_.closed(); }), this);

  // Before the field and the buttons take the keys.
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(OnKey), this);
  gtk_widget_add_controller(bar_, keys);
}

FindBar::~FindBar() {
  // The entry and the inner text it delegates to each hold a handler with this object as its data.
  // Both are disconnected before the unref, which may take the field away with the bar.
  g_signal_handlers_disconnect_by_data(field_, this);
  g_signal_handlers_disconnect_by_data(gtk_editable_get_delegate(GTK_EDITABLE(field_)), this);
  g_object_unref(bar_);
}

gboolean FindBar::OnKey(GtkEventControllerKey* keys, guint key, guint code, GdkModifierType state, FindBar* self) {
  // Enter is taken first wherever the focus is in the bar, so on a focused button it steps through
  // the matches and does not press the button. Shift steps back.
  if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter) {
    self->events_.enter(state & GDK_SHIFT_MASK ? -1 : 1);
    return TRUE;
  }
  const bool inField = self->FieldHasKeyboard();
  if (self->events_.readerKey(key, code, state, inField)) return TRUE;
  const gunichar character = gdk_keyval_to_unicode(key);
  // FALSE lets the key go on to the widgets. Arrows and the like have no printable character, and
  // shortcuts are not text.
  if (!inField || (state & (GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SUPER_MASK)) || !g_unichar_isprint(character))
    return FALSE;
  return self->TypeInOrder(character,
                           gdk_event_get_time(gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(keys))));
}

bool FindBar::FieldHasKeyboard() const {
  GtkRoot* root = gtk_widget_get_root(field_);
  GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
  // The keyboard focus of a GtkEntry rests on the text widget inside it, so comparing with the
  // entry alone would miss it.
  return focus && (focus == field_ || gtk_widget_is_ancestor(focus, field_));
}

// Keeps the times of the characters typed in a row at the end of the text, sorted, the first
// standing at typedFrom_. With "ac" typed at 100 and 130, a "b" stamped 120 goes in at 1 and gives
// "abc". False leaves the insertion to the field itself, as for a key that comes in order.
bool FindBar::TypeInOrder(gunichar character, guint32 time) {
  GtkEditable* field = GTK_EDITABLE(field_);
  const int length = int(g_utf8_strlen(gtk_editable_get_text(field), -1));
  int start = 0, end = 0;
  const bool chosen = gtk_editable_get_selection_bounds(field, &start, &end);
  if (chosen && start == 0 && end == length) {
    // Typed over: the row starts again.
    typedFrom_ = 0;
    typedAt_.clear();
  } else if (chosen || gtk_editable_get_position(field) != length) {
    // Typed amid the text: no row.
    typedFrom_ = -1;
    typedAt_.clear();
  } else if (typedFrom_ + int(typedAt_.size()) != length) {
    // Edited since: a new row, at the end.
    typedFrom_ = length;
    typedAt_.clear();
  }
  // With typedFrom_ at -1 and no times the sum above cannot equal a length, so the next key at the
  // end starts a new row.
  if (typedFrom_ < 0) return false;
  // Equal times keep their order of arrival, as the new key goes after them.
  const auto later = std::upper_bound(typedAt_.begin(), typedAt_.end(), time);
  int at = typedFrom_ + int(later - typedAt_.begin());
  typedAt_.insert(later, time);
  if (at == typedFrom_ + int(typedAt_.size()) - 1) return false;
  char utf8[6];
  // The bytes carry no ending zero, so their count is passed along.
  gtk_editable_insert_text(field, utf8, g_unichar_to_utf8(character, utf8), &at);
  // Back to the end, or the next key would count as typed amid the text.
  gtk_editable_set_position(field, -1);
  return true;
}

void FindBar::Open() {
  openedAt_ = g_get_monotonic_time();
  typedAt_.clear();
  typedFrom_ = 0;
  gtk_widget_set_visible(bar_, TRUE);
  gtk_widget_grab_focus(field_);
  // The last query is still in the field; chosen whole, it is replaced by the first character
  // typed.
  gtk_editable_select_region(GTK_EDITABLE(field_), 0, -1);
}

// Only hides the bar: the text stays for Query and the next Open, and the closed event is not
// raised.
void FindBar::Close() { gtk_widget_set_visible(bar_, FALSE); }

bool FindBar::IsOpen() const { return gtk_widget_get_visible(bar_); }

std::string FindBar::Query() const { return gtk_editable_get_text(GTK_EDITABLE(field_)); }

void FindBar::ShowCount(int current, int total) {
  gtk_label_set_text(GTK_LABEL(count_), messages::FindCount(current, total).c_str());
}
