#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "Canvas.h"
#include "Component.h"
#include "Font.h"
#include "Types.h"

namespace vcl {

class TWinControl;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Anything placed on a form: position, alignment, visibility, font, colour and mouse input.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  virtual void SetBounds(int left, int top, int width, int height);
  const TRect& BoundsRect() const { return bounds_; }
  TRect ClientRect() const { return {0, 0, Width(), Height()}; }
  // This control's top-left corner in the form's client coordinates.
  void OriginInForm(int& x, int& y) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible itself and all its parents up to the form.
  bool Showing() const;
  bool Enabled = true;
  int TabOrder = 0;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor = true;
  TFont Font;
  bool ParentFont = true;

  TNotifyEvent OnClick;
  TMouseMoveEvent OnMouseMove;

  // Mouse input, in this control's client coordinates, as routed by its windowed parent.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void Click();
  // Windowed controls take part in mouse routing; the others do not.
  virtual bool IsWindowed() const { return false; }

  // Keyboard focus. A control the reader cannot see never takes it: one hidden, or lying
  // wholly outside its parent's client area.
  virtual bool CanFocus() const { return false; }
  bool InSight() const;
  void SetFocus();
  // The keyboard comes to this control in its tab order, going forward or back.
  virtual void EnterFocus(bool /*forward*/) { SetFocus(); }
  // A key pressed while this control has the focus; true when it carried it out.
  virtual bool KeyPressed(const TKeyPress&) { return false; }
  // The control gained or lost the keyboard focus.
  virtual void FocusChanged() {}

  virtual void Paint(TCanvas&) {}
  void Invalidate();

  // Scales position and size by m/d, as the form does once when its screen measures differently.
  virtual void ScaleBy(int m, int d);

  virtual void CreateNative(Backend& backend, NativeControl& parent);
  NativeControl* Native() const { return native_.get(); }

 protected:
  void SetNative(std::unique_ptr<NativeControl> native);
  virtual void FontChanged();

 public:
  // The parent's font changed; a control that follows its parent's font takes it.
  void ParentFontChanged(const TFont& font);

 private:
  TWinControl* parent_ = nullptr;
  TRect bounds_;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  TColor color_ = clBtnFace;
  std::unique_ptr<NativeControl> native_;
};

// A control with child controls, its own place in the toolkit and, possibly, the keyboard focus.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  const std::vector<TControl*>& Controls() const { return controls_; }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  bool TabStop = false;
  bool IsWindowed() const override { return true; }
  bool CanFocus() const override { return TabStop && Enabled && Showing() && InSight(); }

  // Lays the aligned children out in the client area; done on every change of size or visibility.
  void Realign();
  void SetBounds(int left, int top, int width, int height) override;
  void ScaleBy(int m, int d) override;

  // Raw mouse input from the toolkit, in this control's client coordinates. Routes it to the
  // window-less child under the pointer or to the control that holds the mouse.
  enum class MouseAction { Down, Move, Up };
  void DispatchMouse(MouseAction action, TMouseButton button, TShiftState shift, int x, int y);
  void DispatchMouseLeave();

  void CreateNative(Backend& backend, NativeControl& parent) override;
  void CreateChildNatives(Backend& backend);

  // The window-less child control at (x, y), topmost first; this control where there is none.
  TControl* ControlAt(int x, int y);

  // Called on the top-level control when it or a control inside it is hidden; a window
  // takes back the focus such a control held.
  virtual void ControlHidden(TControl&) {}

  // A key nothing focused took, offered to the controls inside in tab order; true when one
  // carried it out.
  virtual bool ShortCut(const TKeyPress& key);

 protected:
  void FontChanged() override;

 public:
  // Children in tab order (by TabOrder, then by creation).
  std::vector<TControl*> TabOrderedControls() const;

 private:
  void SetMouseControl(TControl* control);
  std::vector<TControl*> controls_;
  TControl* mouseControl_ = nullptr;
  bool aligning_ = false;
};

// The control that holds the mouse from a left-button press until its release, if any.
TControl* CaptureControl();
void SetCaptureControl(TControl* control);

}  // namespace vcl
