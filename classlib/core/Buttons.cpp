/*
 * Turns mouse and key input into presses of a push button and paints the result. A left press sets
 * dragging_, moves while held switch down_ with the pointer, and the release reaches Click only if
 * it lands inside. Enter and Space go straight to Click without touching down_. The handlers paint
 * nothing themselves: they change flags and invalidate, and Paint reads the flags.
 */
#include "Buttons.h"

#include <algorithm>
#include <vector>

#include "Forms.h"
#include "Strings.h"

namespace vcl {

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 23, 22); }

void TSpeedButton::CreateNative(Backend& backend, NativeControl& parent) {
  SetNative(backend.CreateButton(*this, parent));
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft || !Enabled) return;
  dragging_ = true;
  SetDown(true);
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TControl::MouseMove(shift, x, y);
  // While held, the button looks pressed only with the pointer over it.
  if (dragging_) SetDown(ClientRect().Contains(x, y));
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseUp(button, shift, x, y);
  // A release counts only after a press that began on this button while it was enabled.
  if (button != TMouseButton::mbLeft || !dragging_) return;
  dragging_ = false;
  SetDown(false);
  if (ClientRect().Contains(x, y)) Click();
}

void TSpeedButton::MouseEnter() {
  mouseInControl_ = true;
  // Only a flat button looks different under the pointer; the other kind has its raised frame
  // anyway.
  if (Flat) Invalidate();
}

void TSpeedButton::MouseLeave() {
  mouseInControl_ = false;
  if (Flat) Invalidate();
}

void TSpeedButton::SetDown(bool down) {
  if (down_ == down) return;
  down_ = down;
  Invalidate();
}

bool TSpeedButton::Focused() const {
  const TForm* form = GetParentForm(*this);
  return form && form->ActiveControl() == this;
}

bool TSpeedButton::KeyPressed(const TKeyPress& key) {
  if (!key.Shift.empty()) return false;
  if (key.Key == "Enter" || key.Key == " ") {
    Click();
    return true;
  }
  if (key.Key != "ArrowLeft" && key.Key != "ArrowRight") return false;
  std::vector<TSpeedButton*> row;
  for (TControl* c : Parent()->TabOrderedControls())
    if (auto* button = dynamic_cast<TSpeedButton*>(c); button && button->CanFocus()) row.push_back(button);
  const auto at = std::find(row.begin(), row.end(), this);
  if (at == row.end()) return false;
  const std::size_t i = std::size_t(at - row.begin()), n = row.size();
  // Wraps round at both ends. With n = 3, Left from 0 gives (0 + 2) % 3 = 2 and Right from 2 gives
  // 0; adding n - 1 keeps the unsigned index from going below zero.
  row[(i + (key.Key == "ArrowRight" ? 1 : n - 1)) % n]->SetFocus();
  return true;
}

void TSpeedButton::Paint(TCanvas& canvas) {
  const TRect r = ClientRect();
  int shift = 0;
  if (down_) {
    canvas.Frame3D(r, clBtnShadow, clBtnHighlight);
    shift = 1;
  } else if (mouseInControl_ || !Flat) {
    canvas.Frame3D(r, clBtnHighlight, clBtnShadow);
  }
  const std::string text = LocaleToUtf8(Caption);
  // Centred, then moved one pixel right and down while pressed: width 23 and text width 13 give x
  // = 5, or 6 when down.
  const int x = (Width() - canvas.TextWidth(text, Font)) / 2 + shift;
  const int y = (Height() - canvas.TextHeight(text, Font)) / 2 + shift;
  canvas.TextOut(x, y, text, Font);
  if (Focused()) canvas.DrawFocusRect({2, 2, Width() - 2, Height() - 2}, Font.Color());
}

}  // namespace vcl
