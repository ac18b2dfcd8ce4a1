#pragma once
// The one interface between the class library and the platform's toolkit.
// The toolkit's side lives in classlib/gtk; tests use a recording stand-in.
#include <memory>
#include <string>

#include "Font.h"
#include "Types.h"

namespace vcl {

class TControl;
class TWinControl;
class TForm;
class TEdit;
class TSpeedButton;

// A widget of the platform's toolkit. Opaque to the class library: only the
// backend and the component that made it know its real type.
struct NativeWidget;

// The platform's counterpart of one control.
class NativeControl {
 public:
  virtual ~NativeControl() = default;
  virtual void SetBounds(const TRect& boundsInParent) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void Invalidate() = 0;
  virtual void SetFocus() = 0;
  virtual void SetText(const std::string&) {}
};

class NativeWindow : public NativeControl {
 public:
  virtual void Show() = 0;
  // Takes the keyboard focus away from every control and gives it to the window itself.
  virtual void FocusWindow() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::unique_ptr<NativeWindow> CreateWindow(TForm& form) = 0;
  // A windowed control the class library paints and that receives the mouse.
  virtual std::unique_ptr<NativeControl> CreatePanel(TWinControl& control, NativeControl& parent) = 0;
  // A window-less control: painted on its own, while its parent receives its mouse input.
  virtual std::unique_ptr<NativeControl> CreatePainted(TControl& control, NativeControl& parent) = 0;
  // A window-less push button, which assistive technology knows by its caption.
  virtual std::unique_ptr<NativeControl> CreateButton(TSpeedButton& control, NativeControl& parent) = 0;
  virtual std::unique_ptr<NativeControl> CreateEdit(TEdit& control, NativeControl& parent) = 0;
  // A toolkit widget made elsewhere (the web view), placed like any control.
  virtual std::unique_ptr<NativeControl> Embed(TWinControl& control, NativeWidget* widget, NativeControl& parent) = 0;

  virtual int ScreenPixelsPerInch() = 0;
  virtual int TextHeight(const std::string& utf8, const TFont& font) = 0;

  virtual void RunLoop() = 0;
  virtual void QuitLoop() = 0;
  // Modal: returns when the reader has dismissed the box.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text, TForm* owner) = 0;
};

}  // namespace vcl
