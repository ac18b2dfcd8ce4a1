/*
 * Converts font sizes between points and signed pixel heights, and calls OnChange when a setter
 * alters a value.
 */
#include "Font.h"

#include <cmath>

namespace vcl {

int MulDiv(int number, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(number) * numerator / denominator));
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }

// At 96 pixels per inch, 8 points are 10.67 pixels, stored as a height of -11.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, PixelsPerInch, 72)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(const TFontStyles& style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

// OnChange is not copied: the listener belongs to this font.
void TFont::Assign(const TFont& other) {
  Name = other.Name;
  PixelsPerInch = other.PixelsPerInch;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  Changed();
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

}  // namespace vcl
