/*
 * Draws the group box's frame and keeps the edit field's text. The text is stored in the locale's
 * character set with the letter case already applied, and is converted to UTF-8 only for the
 * native widget. Text set before CreateNative is kept and handed over there.
 */
#include "StdCtrls.h"

#include <glib.h>

#include "Strings.h"

namespace vcl {

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

void TGroupBox::Paint(TCanvas& canvas) {
  canvas.FillRect(ClientRect(), Color());
  // The frame runs through the middle of where a caption's text would stand.
  const int top = canvas.TextHeight("0", Font) / 2 - 1;
  canvas.Frame3D({0, top, Width(), Height()}, clBtnShadow, clBtnHighlight);
  // The same frame one pixel further in with its colours swapped makes the line look etched.
  canvas.Frame3D({1, top + 1, Width() - 1, Height() - 1}, clBtnHighlight, clBtnShadow);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

void TEdit::SetText(const std::string& text) {
  const std::string cased = Cased(text);
  if (cased == text_) return;
  text_ = cased;
  if (Native()) Native()->SetText(LocaleToUtf8(text_));
}

void TEdit::SetCharCase(TEditCharCase charCase) {
  charCase_ = charCase;
  // Passing the member itself is fine, as Cased returns a new string before text_ is assigned.
  SetText(text_);
}

std::string TEdit::Cased(const std::string& text) const {
  switch (charCase_) {
    case TEditCharCase::ecLowerCase: return LowerCase(text);
    case TEditCharCase::ecUpperCase: {
      const std::string utf8 = LocaleToUtf8(text);
      g_autofree gchar* upper = g_utf8_strup(utf8.data(), utf8.size());
      return Utf8ToLocale(upper);
    }
    case TEditCharCase::ecNormal: break;
  }
  return text;
}

void TEdit::ScaleBy(int m, int d) {
  // The field's height follows from its font, not from the scale.
  const int height = Height();
  TWinControl::ScaleBy(m, d);
  // Undoes what the base class's scaling did to the height.
  SetHeight(height);
}

void TEdit::CreateNative(Backend& backend, NativeControl& parent) {
  SetNative(backend.CreateEdit(*this, parent));
  Native()->SetText(LocaleToUtf8(text_));
}

}  // namespace vcl
