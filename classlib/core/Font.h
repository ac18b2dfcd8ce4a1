#pragma once
#include <functional>
#include <string>

#include "Types.h"

namespace vcl {

// A font as the controls use it. Height < 0 is the character height in pixels
// (the em size); Size is the same in points at the font's pixel density.
class TFont {
 public:
  std::string Name = "MS Sans Serif";

  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFontStyles& Style() const { return style_; }
  void SetStyle(const TFontStyles& style);
  int PixelsPerInch = 96;

  // Called after any real change; an assignment of the value a font already has is no change.
  std::function<void()> OnChange;

  void Assign(const TFont& other);

 private:
  void Changed();
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
};

int MulDiv(int number, int numerator, int denominator);

}  // namespace vcl
