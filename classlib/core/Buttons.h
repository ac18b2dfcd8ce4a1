#pragma once
#include <string>

#include "Control.h"

namespace vcl {

// A window-less push button pressed by the left mouse button, or by Enter or Space while it
// has the keyboard. Flat: no face of its own, a thin raised frame under the pointer and a thin
// sunken one while held down. It takes the keyboard from the keyboard only (a click leaves the
// keyboard where it was) and shows it by a dotted ring inside its edge; Left and Right move
// the keyboard to the button beside it among its parent's.
class TSpeedButton : public TControl {
 public:
  explicit TSpeedButton(TComponent* owner);

  std::string Caption;  // in the locale's character set
  bool Flat = false;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Paint(TCanvas& canvas) override;
  void CreateNative(Backend& backend, NativeControl& parent) override;
  bool CanFocus() const override { return Enabled && Showing() && InSight(); }
  bool KeyPressed(const TKeyPress& key) override;
  void FocusChanged() override { Invalidate(); }
  bool Focused() const;

  bool Down() const { return down_; }
  bool MouseInControl() const { return mouseInControl_; }

 private:
  void SetDown(bool down);
  bool down_ = false;
  bool dragging_ = false;
  bool mouseInControl_ = false;
};

}  // namespace vcl
