#include "GtkViews.h"

#include <gdk/wayland/gdkwayland.h>

#include <algorithm>
#include <optional>

#include "ControlView.h"
#include "KeyNames.h"
#include "Strings.h"

namespace vcl::gtk {

namespace {

const char* const kControlKey = "vcl-control";
// Marks a widget made elsewhere (the web view), which hands on the keys its content lets
// through by itself.
const char* const kEmbeddedKey = "vcl-embedded";

// The masks are independent bits, so the set can hold several keys and buttons at once. GDK counts
// the middle button as 2 and the right one as 3.
TShiftState ShiftState(GdkModifierType state) {
  TShiftState shift;
  if (state & GDK_SHIFT_MASK) shift.insert(TShift::ssShift);
  if (state & GDK_CONTROL_MASK) shift.insert(TShift::ssCtrl);
  if (state & GDK_ALT_MASK) shift.insert(TShift::ssAlt);
  if (state & GDK_BUTTON1_MASK) shift.insert(TShift::ssLeft);
  if (state & GDK_BUTTON2_MASK) shift.insert(TShift::ssMiddle);
  if (state & GDK_BUTTON3_MASK) shift.insert(TShift::ssRight);
  return shift;
}

// Other buttons, such as a mouse's back and forward, return false and leave the output untouched;
// OnMouseEvent then lets GTK carry on with the event.
bool ButtonOf(GdkEvent* event, TMouseButton& button) {
  switch (gdk_button_event_get_button(event)) {
    case GDK_BUTTON_PRIMARY: button = TMouseButton::mbLeft; return true;
    case GDK_BUTTON_MIDDLE: button = TMouseButton::mbMiddle; return true;
    case GDK_BUTTON_SECONDARY: button = TMouseButton::mbRight; return true;
    default: return false;
  }
}

// The event's position in the widget's own coordinates.
bool PositionIn(GtkWidget* widget, GdkEvent* event, double& x, double& y) {
  // GDK reports positions on the surface, which can be larger than the window's widget, for
  // example by its shadow. The transform is the widget's offset in the surface: with sx 120, tx 20
  // and a widget 60 from the window's left edge, x is 120 - 20 - 60 = 40. It fails for an event
  // without a position or a widget that is in no window.
  double sx = 0, sy = 0, tx = 0, ty = 0;
  if (!gdk_event_get_position(event, &sx, &sy)) return false;
  GtkNative* native = gtk_widget_get_native(widget);
  if (!native) return false;
  gtk_native_get_surface_transform(native, &tx, &ty);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return gtk_widget_translate_coordinates(GTK_WIDGET(native), widget, sx - tx, sy - ty, &x, &y);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// Runs in the bubble phase, so it sees what the child widgets left unhandled. TRUE ends the
// event's journey here; keys, scrolling and other events get FALSE and travel on.
gboolean OnMouseEvent(GtkEventControllerLegacy* controller, GdkEvent* event, gpointer data) {
  auto* control = static_cast<TWinControl*>(data);
  GtkWidget* widget = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(controller));
  using Action = TWinControl::MouseAction;
  Action action;
  TMouseButton button = TMouseButton::mbLeft;
  switch (gdk_event_get_event_type(event)) {
    case GDK_MOTION_NOTIFY: action = Action::Move; break;
    case GDK_BUTTON_PRESS: action = Action::Down; if (!ButtonOf(event, button)) return FALSE; break;
    case GDK_BUTTON_RELEASE: action = Action::Up; if (!ButtonOf(event, button)) return FALSE; break;
    default: return FALSE;
  }
  double x, y;
  if (!PositionIn(widget, event, x, y)) return FALSE;
  const TShiftState shift = ShiftState(gdk_event_get_modifier_state(event));
  // The lambda refers to locals, so this relies on Dispatch running it before returning. The casts
  // cut off fractions: 12.9 becomes 12.
  Application->Dispatch([&] { control->DispatchMouse(action, button, shift, int(x), int(y)); });
  return TRUE;
}

// Leaving the widget is not among the events OnMouseEvent handles, hence a controller of its own.
void OnMouseLeave(GtkEventControllerMotion*, gpointer data) {
  auto* control = static_cast<TWinControl*>(data);
  Application->Dispatch([&] { control->DispatchMouseLeave(); });
}

}  // namespace

void MarkEmbedded(GtkWidget* widget) { g_object_set_data(G_OBJECT(widget), kEmbeddedKey, GINT_TO_POINTER(1)); }

// Whatever is not a window must be a WidgetControl: the static_cast checks nothing.
GtkWidget* ContainerOf(NativeControl& native) {
  if (auto* window = dynamic_cast<WindowControl*>(&native)) return window->Client();
  return static_cast<WidgetControl&>(native).Widget();
}

// Sinking the floating reference makes it this object's own, so widget_ stays valid after it is
// unparented, until the destructor's unref.
WidgetControl::WidgetControl(TControl& control, GtkWidget* widget, NativeControl& parent)
    : widget_(GTK_WIDGET(g_object_ref_sink(widget))) {
  g_object_set_data(G_OBJECT(widget_), kControlKey, &control);
  gtk_widget_set_parent(widget_, ContainerOf(parent));
}

// The toolkit may keep the widget a little longer; it must not call the control after this.
WidgetControl::~WidgetControl() {
  if (mouseTarget_) {
    g_signal_handlers_disconnect_by_data(mouseEvents_, mouseTarget_);
    g_signal_handlers_disconnect_by_data(mouseLeave_, mouseTarget_);
  }
  // The parent may already have let the widget go, and then there is nothing to unparent; the
  // reference held here keeps the pointer good for the check.
  if (gtk_widget_get_parent(widget_)) gtk_widget_unparent(widget_);
  g_object_unref(widget_);
}

// Call it at most once per object: the destructor disconnects just the controllers remembered
// here. The widget takes ownership of both, so the pointers are borrowed.
void WidgetControl::RouteMouse(TWinControl& control) {
  mouseTarget_ = &control;
  mouseEvents_ = gtk_event_controller_legacy_new();
  g_signal_connect(mouseEvents_, "event", G_CALLBACK(OnMouseEvent), mouseTarget_);
  gtk_widget_add_controller(widget_, mouseEvents_);
  mouseLeave_ = gtk_event_controller_motion_new();
  g_signal_connect(mouseLeave_, "leave", G_CALLBACK(OnMouseLeave), mouseTarget_);
  gtk_widget_add_controller(widget_, mouseLeave_);
}

void WidgetControl::SetBounds(const TRect& bounds) { SetChildBounds(widget_, bounds); }
void WidgetControl::SetVisible(bool visible) { gtk_widget_set_visible(widget_, visible); }
// Marks the widget for the next frame; nothing is painted during the call.
void WidgetControl::Invalidate() { gtk_widget_queue_draw(widget_); }
void WidgetControl::SetFocus() { gtk_widget_grab_focus(widget_); }

namespace {

// The form keeps its edit field out of sight, and so out of assistive technology's. A role
// that presents nothing, not the hidden state, which GTK sets anew whenever the field is shown.
GtkWidget* NewHiddenText() {
  return GTK_WIDGET(g_object_new(GTK_TYPE_TEXT, "accessible-role", GTK_ACCESSIBLE_ROLE_PRESENTATION, nullptr));
}

}  // namespace

EditControl::EditControl(TEdit& control, NativeControl& parent)
    : WidgetControl(control, NewHiddenText(), parent), edit_(control) {
  g_signal_connect(Widget(), "changed", G_CALLBACK(OnChanged), this);
}

// Runs before the base destructor, while the widget is still held. The base disconnects by the
// mouse target, which would not match this handler's data.
EditControl::~EditControl() { g_signal_handlers_disconnect_by_data(Widget(), this); }

// GTK emits "changed" from within the call, and may do so twice, for removing the old text and
// inserting the new. The flag keeps OnChanged from taking the control's own text for typing and
// sending it back.
void EditControl::SetText(const std::string& utf8) {
  settingText_ = true;
  gtk_editable_set_text(GTK_EDITABLE(Widget()), utf8.c_str());
  settingText_ = false;
}

// What the reader types goes through the field's own rules (its letter case), as any text does.
void EditControl::OnChanged(GtkEditable* editable, gpointer data) {
  auto* self = static_cast<EditControl*>(data);
  if (self->settingText_) return;
  const std::string typed = Utf8ToLocale(gtk_editable_get_text(editable));
  Application->Dispatch([self, &typed] { self->edit_.SetText(typed); });
}

namespace {

TControl* ControlOfWidget(GtkWidget* widget) {
  for (; widget; widget = gtk_widget_get_parent(widget))
    if (auto* control = static_cast<TControl*>(g_object_get_data(G_OBJECT(widget), kControlKey))) return control;
  return nullptr;
}

gboolean OnCloseRequest(GtkWindow*, gpointer data) {
  auto* form = static_cast<TForm*>(data);
  Application->Dispatch([form] { form->Close(); });
  // TRUE keeps GTK from destroying the window itself; whether it closes is up to the form, and the
  // destructor destroys it.
  return TRUE;
}

void OnActiveChanged(GtkWindow* window, GParamSpec*, gpointer data) {
  // The property also changes when the window loses activation, which the form is not told here.
  if (!gtk_window_is_active(window)) return;
  auto* form = static_cast<TForm*>(data);
  Application->Dispatch([form] { form->Activated(); });
}

void OnFocusChanged(GtkWindow* window, GParamSpec*, gpointer data) {
  auto* form = static_cast<TForm*>(data);
  TControl* focused = ControlOfWidget(gtk_window_get_focus(window));
  Application->Dispatch([form, focused] { form->FocusChanged(focused == form ? nullptr : focused); });
}

bool FocusIsInEmbedded(GtkWindow* window) {
  for (GtkWidget* widget = gtk_window_get_focus(window); widget; widget = gtk_widget_get_parent(widget))
    if (g_object_get_data(G_OBJECT(widget), kEmbeddedKey)) return true;
  return false;
}

// A tiling compositor (sway) answers the request to maximize with a window still not
// maximized, in a tile with a title bar and a border of the compositor's own; the one state in
// which it gives a window the whole screen with nothing around it is full screen.
void OnCompositorAnswered(GdkToplevel* toplevel, GdkToplevelSize*, gpointer window) {
  g_signal_handlers_disconnect_by_func(toplevel, gpointer(OnCompositorAnswered), window);
  if (!(gdk_toplevel_get_state(toplevel) & (GDK_TOPLEVEL_STATE_MAXIMIZED | GDK_TOPLEVEL_STATE_FULLSCREEN)))
    gtk_window_fullscreen(GTK_WINDOW(window));
}

void OnFirstFramePainted(GdkFrameClock* clock, gpointer window) {
  g_signal_handlers_disconnect_by_func(clock, gpointer(OnFirstFramePainted), window);
  g_signal_connect(gtk_native_get_surface(GTK_NATIVE(window)), "compute-size", G_CALLBACK(OnCompositorAnswered),
                   window);
  gtk_window_maximize(GTK_WINDOW(window));
}

// A window has a frame clock once it is realized, which it is by the time it is mapped.
void OnMapMaximizeAfterFirstFrame(GtkWidget* window, gpointer) {
  g_signal_connect(gtk_widget_get_frame_clock(window), "after-paint", G_CALLBACK(OnFirstFramePainted), window);
}

// An X11 window manager takes the state from the window's first map, so no unmaximized frame
// is seen. A Wayland compositor works out a maximized size from the output the window is on,
// which weston's desktop shell does not know before the window's first frame is on screen:
// asked earlier, it ends the program for a frame of the window's own size. Once the window
// has shown a frame, every compositor that maximizes accepts it; one that does not is asked
// for full screen (OnCompositorAnswered).
void Maximize(GtkWindow* window, TForm& form) {
  // The map handler does not use the form, but having it as data lets the destructor disconnect it
  // along with the others.
  if (GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window))))
    g_signal_connect(window, "map", G_CALLBACK(OnMapMaximizeAfterFirstFrame), &form);
  else
    gtk_window_maximize(window);
}

}  // namespace

// The form has the keys before the toolkit's own bindings do (Space would press nothing, Left
// and Right would move the keyboard by the widgets' places). The web view hands on the keys
// its page lets through by itself, and then puts the same key event back for the window:
// that one has been answered, and the toolkit's bindings would answer it again (a Tab that
// left the page for the toolbar would go on to the second button).
gboolean WindowControl::OnKeyPressed(GtkEventControllerKey* controller, guint keyval, guint keycode,
                                     GdkModifierType state, WindowControl* self) {
  GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(controller));
  if (FocusIsInEmbedded(self->window_)) {
    self->letThrough_.push_back(gdk_event_ref(event));
    if (self->letThrough_.size() > kLetThroughRemembered) {
      gdk_event_unref(self->letThrough_.front());
      self->letThrough_.pop_front();
    }
    return FALSE;
  }
  if (auto echo = std::ranges::find(self->letThrough_, event); echo != self->letThrough_.end()) {
    gdk_event_unref(*echo);
    self->letThrough_.erase(echo);
    return TRUE;
  }
  std::optional<TKeyPress> key = KeyPressOf(gtk_widget_get_display(GTK_WIDGET(self->window_)), keyval, keycode, state);
  if (!key) return FALSE;
  bool taken = false;
  Application->Dispatch([self, &key, &taken] { taken = self->form_.KeyPressed(*key); });
  return taken;
}

WindowControl::WindowControl(TForm& form)
    : form_(form), window_(GTK_WINDOW(g_object_ref_sink(gtk_window_new()))) {
  const std::string title = Utf16ToUtf8(Application->Title);
  client_ = NewClientView(form, title);
  g_object_set_data(G_OBJECT(client_), kControlKey, &form);
  gtk_window_set_child(window_, client_);
  gtk_window_set_title(window_, title.c_str());
  gtk_window_set_default_size(window_, form.Width(), form.Height());
  gtk_window_set_decorated(window_, form.BorderStyle != TFormBorderStyle::bsNone);
  if (form.WindowState == TWindowState::wsMaximized) Maximize(window_, form);
  g_signal_connect(window_, "close-request", G_CALLBACK(OnCloseRequest), &form);
  g_signal_connect(window_, "notify::is-active", G_CALLBACK(OnActiveChanged), &form);
  g_signal_connect(window_, "notify::focus-widget", G_CALLBACK(OnFocusChanged), &form);
  keys_ = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys_, GTK_PHASE_CAPTURE);
  g_signal_connect(keys_, "key-pressed", G_CALLBACK(OnKeyPressed), this);
  gtk_widget_add_controller(GTK_WIDGET(window_), keys_);
}

WindowControl::~WindowControl() {
  g_signal_handlers_disconnect_by_data(window_, &form_);
  g_signal_handlers_disconnect_by_data(keys_, this);
  for (GdkEvent* event : letThrough_) gdk_event_unref(event);
  gtk_window_destroy(window_);
  g_object_unref(window_);
}

// Showing is left to Show, so true does nothing here.
void WindowControl::SetVisible(bool visible) {
  if (!visible) gtk_widget_set_visible(GTK_WIDGET(window_), false);
}

void WindowControl::Invalidate() { gtk_widget_queue_draw(client_); }
void WindowControl::SetFocus() { gtk_window_present(window_); }
void WindowControl::Show() { gtk_window_present(window_); }
void WindowControl::FocusWindow() { gtk_window_set_focus(window_, nullptr); }
// Assistive technology reads the window by the same name the taskbar shows.
void WindowControl::SetText(const std::string& utf8Title) {
  gtk_window_set_title(window_, utf8Title.c_str());
  gtk_accessible_update_property(GTK_ACCESSIBLE(client_), GTK_ACCESSIBLE_PROPERTY_LABEL, utf8Title.c_str(), -1);
}

}  // namespace vcl::gtk
