/*
 * Keeps the tree of controls and carries layout, visibility, fonts and mouse input through it.
 * Each control stores its own state and passes it to its toolkit counterpart once it has one, so a
 * tree can be arranged before CreateNative runs. A change of size, alignment or visibility goes up
 * to the parent's Realign, which comes back down through SetBounds, while font changes travel from
 * parent to children. Raw mouse input enters at DispatchMouse, which picks one target and gives it
 * local coordinates.
 */
#include "Control.h"

#include <algorithm>

namespace vcl {

namespace {
// One pointer for the whole program, not owned: every windowed control's DispatchMouse consults
// it, and a control clears it on destruction so that no input goes to a dead object.
TControl* captureControl = nullptr;
}

TControl* CaptureControl() { return captureControl; }
void SetCaptureControl(TControl* control) { captureControl = control; }

TControl::TControl(TComponent* owner) : TComponent(owner) {
  Font.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  if (captureControl == this) captureControl = nullptr;
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) parent_->RemoveControl(this);
  // Set before InsertControl, which may run Realign and so call back into this control's
  // SetBounds.
  parent_ = parent;
  if (!parent_) return;
  parent_->InsertControl(this);
  ParentFontChanged(parent_->Font);
  if (ParentColor) color_ = parent_->Color();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  TRect bounds{left, top, left + width, top + height};
  if (bounds == bounds_) return;
  bounds_ = bounds;
  if (native_) native_->SetBounds(bounds_);
  // An aligned control does not decide its own place, so the parent lays out again and may
  // override the bounds just set.
  if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TControl::OriginInForm(int& x, int& y) const {
  x = 0;
  y = 0;
  // Stops at the control without a parent, so the form's own position is not counted.
  for (const TControl* c = this; c && c->Parent(); c = c->Parent()) {
    x += c->Left();
    y += c->Top();
  }
}

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  // Changed before ControlHidden is called, so that Showing already answers false for this control
  // and everything inside it.
  visible_ = visible;
  // The keyboard leaves a control before the toolkit hides it, which would leave it nowhere.
  if (!visible_) {
    TControl* top = this;
    while (top->Parent()) top = top->Parent();
    if (auto* window = dynamic_cast<TWinControl*>(top)) window->ControlHidden(*this);
  }
  if (native_) native_->SetVisible(visible_);
  if (parent_) parent_->Realign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

bool TControl::InSight() const {
  for (const TControl* c = this; c->Parent(); c = c->Parent()) {
    const TRect& r = c->BoundsRect();
    // Edges that only touch count as outside: in a parent 100 wide, a child with Left 100 or Right
    // 0 is out of sight, while one overlapping pixel is enough. Each step tests a control against
    // its direct parent only.
    if (r.Right <= 0 || r.Bottom <= 0 || r.Left >= c->Parent()->Width() || r.Top >= c->Parent()->Height()) return false;
  }
  return true;
}

void TControl::SetFocus() {
  if (Native()) Native()->SetFocus();
}

void TControl::SetColor(TColor color) {
  // Cleared even when the colour stays the same, so a colour set explicitly is not replaced by
  // that of a later parent.
  ParentColor = false;
  if (color_ == color) return;
  color_ = color;
  Invalidate();
}

void TControl::MouseDown(TMouseButton, TShiftState, int, int) {}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton, TShiftState, int, int) {}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Invalidate() {
  if (native_) native_->Invalidate();
}

void TControl::ScaleBy(int m, int d) {
  // Scales the edges and takes the size from them, so neighbours that shared an edge still share
  // it after rounding. At 120/96, left 8 and width 16 become left 10, right 30, width 20.
  const int left = MulDiv(Left(), m, d), top = MulDiv(Top(), m, d);
  const int right = MulDiv(Left() + Width(), m, d), bottom = MulDiv(Top() + Height(), m, d);
  SetBounds(left, top, right - left, bottom - top);
  // A font taken from the parent is scaled through the parent's own change; scaling it here too
  // would do it twice.
  if (!ParentFont) Font.SetSize(MulDiv(Font.Size(), m, d));
}

void TControl::CreateNative(Backend& backend, NativeControl& parent) {
  SetNative(backend.CreatePainted(*this, parent));
}

void TControl::SetNative(std::unique_ptr<NativeControl> native) {
  native_ = std::move(native);
  // Hands over the bounds and visibility set before the counterpart existed.
  native_->SetBounds(bounds_);
  native_->SetVisible(visible_);
}

void TControl::FontChanged() {
  // Any direct change to the font ends following the parent's; ParentFontChanged relies on this
  // and undoes it.
  ParentFont = false;
  Invalidate();
}

void TControl::ParentFontChanged(const TFont& font) {
  if (!ParentFont) return;
  Font.Assign(font);
  // Assign fires OnChange when the font really changes, and FontChanged then clears ParentFont, so
  // it is set again here. Without this the control would follow its parent only once.
  ParentFont = true;
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : controls_) c->ParentFontChanged(Font);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  for (TControl* child : controls_) child->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  if (control->Align() != TAlign::alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  // Dropped without a MouseLeave call, as the control may be in the middle of its destruction.
  if (mouseControl_ == control) mouseControl_ = nullptr;
}

bool TWinControl::ShortCut(const TKeyPress& key) {
  for (TControl* c : TabOrderedControls())
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->ShortCut(key)) return true;
  return false;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Compared before the base class stores the new size. A mere move needs no layout, since
  // children's bounds are relative to this control.
  const bool resized = width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  if (resized) Realign();
}

void TWinControl::Realign() {
  // Placing a child would ask for the layout again.
  if (aligning_) return;
  // The space still unclaimed, which each placed child except an alClient one reduces. In a 100 by
  // 80 area, an alTop child 20 high leaves 100 by 60; an alLeft child 30 wide then gets 30 by 60,
  // and alClient the remaining 70 by 60 at (30, 20). Hidden children claim nothing, and several
  // alClient children would cover one another.
  TRect free = ClientRect();
  auto place = [&](TAlign align) {
    for (TControl* c : controls_) {
      if (c->Align() != align || !c->Visible()) continue;
      switch (align) {
        case TAlign::alTop:
          c->SetBounds(free.Left, free.Top, free.Width(), c->Height());
          free.Top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(free.Left, free.Bottom - c->Height(), free.Width(), c->Height());
          free.Bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(free.Left, free.Top, c->Width(), free.Height());
          free.Left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(free.Right - c->Width(), free.Top, c->Width(), free.Height());
          free.Right -= c->Width();
          break;
        case TAlign::alClient:
          c->SetBounds(free.Left, free.Top, free.Width(), free.Height());
          break;
        case TAlign::alNone:
          break;
      }
    }
  };
  aligning_ = true;
  // The order settles who gets the corners: top and bottom span the full width, left and right fit
  // between them, and alClient must come last to receive what is left.
  for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) place(a);
  aligning_ = false;
}

void TWinControl::ScaleBy(int m, int d) {
  TControl::ScaleBy(m, d);
  // The parent goes first, so children following its font already have the scaled one. The loop
  // runs over a copy, so changes to controls_ meanwhile do not disturb it.
  for (TControl* c : std::vector<TControl*>(controls_)) c->ScaleBy(m, d);
}

TControl* TWinControl::ControlAt(int x, int y) {
  if (!ClientRect().Contains(x, y)) return nullptr;
  // Backwards, because later children lie above earlier ones. Hidden, disabled and windowed
  // children are passed over.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->IsWindowed() && c->Visible() && c->Enabled && c->BoundsRect().Contains(x, y)) return c;
  }
  return this;
}

void TWinControl::DispatchMouse(MouseAction action, TMouseButton button, TShiftState shift, int x, int y) {
  // Hover follows the pointer even while another control holds the mouse, so enter and leave do
  // not depend on the capture.
  if (action == MouseAction::Move) SetMouseControl(ControlAt(x, y));
  TControl* target = captureControl ? captureControl : ControlAt(x, y);
  if (!target) target = this;
  int ox, oy, tx, ty;
  OriginInForm(ox, oy);
  target->OriginInForm(tx, ty);
  // Goes through form coordinates, since a captured target may belong to another parent. With this
  // control at (10, 20) and the target at (15, 26), the point (8, 9) becomes (3, 3).
  const int lx = x + ox - tx, ly = y + oy - ty;
  switch (action) {
    case MouseAction::Down:
      if (button == TMouseButton::mbLeft) captureControl = target;
      target->MouseDown(button, shift, lx, ly);
      break;
    case MouseAction::Move:
      target->MouseMove(shift, lx, ly);
      break;
    case MouseAction::Up:
      // Released before the handler runs, so whatever a click sets off finds the mouse free.
      if (button == TMouseButton::mbLeft) captureControl = nullptr;
      target->MouseUp(button, shift, lx, ly);
      break;
  }
}

void TWinControl::DispatchMouseLeave() { SetMouseControl(nullptr); }

void TWinControl::SetMouseControl(TControl* control) {
  // Only window-less children get enter and leave from here; the pointer over this control's own
  // surface counts as over none.
  if (control == this) control = nullptr;
  if (control == mouseControl_) return;
  if (mouseControl_) mouseControl_->MouseLeave();
  mouseControl_ = control;
  if (mouseControl_) mouseControl_->MouseEnter();
}

void TWinControl::CreateNative(Backend& backend, NativeControl& parent) {
  SetNative(backend.CreatePanel(*this, parent));
  // Must follow SetNative, because the children are created inside this control's counterpart.
  CreateChildNatives(backend);
}

void TWinControl::CreateChildNatives(Backend& backend) {
  for (TControl* c : controls_)
    if (!c->Native()) c->CreateNative(backend, *Native());
}

std::vector<TControl*> TWinControl::TabOrderedControls() const {
  std::vector<TControl*> ordered = controls_;
  // The stable sort keeps insertion order among equal TabOrder values: 1, 0, 0 gives the second,
  // third, then first child.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
  return ordered;
}

}  // namespace vcl
