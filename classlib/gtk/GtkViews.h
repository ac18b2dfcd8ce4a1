#pragma once
// The toolkit's counterparts of the class library's controls.
#include <gtk/gtk.h>

#include <deque>
#include <memory>

#include "Backend.h"
#include "Control.h"
#include "Forms.h"
#include "StdCtrls.h"

namespace vcl::gtk {

// A control shown by one widget placed inside its parent's widget.
class WidgetControl : public NativeControl {
 public:
  WidgetControl(TControl& control, GtkWidget* widget, NativeControl& parent);
  ~WidgetControl() override;
  void SetBounds(const TRect& bounds) override;
  void SetVisible(bool visible) override;
  void Invalidate() override;
  void SetFocus() override;
  GtkWidget* Widget() const { return widget_; }
  // Lets a windowed control receive the mouse input that arrives at the widget.
  void RouteMouse(TWinControl& control);

 private:
  GtkWidget* widget_;
  TWinControl* mouseTarget_ = nullptr;
  GtkEventController* mouseEvents_ = nullptr;
  GtkEventController* mouseLeave_ = nullptr;
};

class EditControl : public WidgetControl {
 public:
  EditControl(TEdit& control, NativeControl& parent);
  ~EditControl() override;
  void SetText(const std::string& utf8) override;

 private:
  static void OnChanged(GtkEditable* editable, gpointer self);
  TEdit& edit_;
  bool settingText_ = false;
};

// The form's window; its client area is a view that the controls are placed in.
class WindowControl : public NativeWindow {
 public:
  explicit WindowControl(TForm& form);
  ~WindowControl() override;
  void SetBounds(const TRect&) override {}
  void SetVisible(bool visible) override;
  void Invalidate() override;
  void SetFocus() override;
  void Show() override;
  void FocusWindow() override;
  void SetText(const std::string& utf8Title) override;
  GtkWindow* Window() const { return window_; }
  GtkWidget* Client() const { return client_; }

 private:
  TForm& form_;
  GtkWindow* window_;
  GtkWidget* client_;
  GtkEventController* keys_;
  // The key events the web view was handed last, which it may put back (see OnKeyPressed).
  static constexpr std::size_t kLetThroughRemembered = 16;
  std::deque<GdkEvent*> letThrough_;
  static gboolean OnKeyPressed(GtkEventControllerKey* controller, guint keyval, guint keycode, GdkModifierType state,
                               WindowControl* self);
};

// A widget made elsewhere, which hands on the keys it does not take by itself (the web view).
void MarkEmbedded(GtkWidget* widget);

// The widget that children of this native control are placed in.
GtkWidget* ContainerOf(NativeControl& native);

}  // namespace vcl::gtk
