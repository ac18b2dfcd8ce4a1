#pragma once
#include <string>

#include "Font.h"
#include "Types.h"

namespace vcl {

// What a control may draw with while it paints, in its own client coordinates.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  virtual void FillRect(const TRect& rect, TColor color) = 0;
  // A one-pixel frame: the top and left edges in one colour, the bottom and right in another.
  virtual void Frame3D(const TRect& rect, TColor topLeft, TColor bottomRight) = 0;
  // The keyboard's mark: a dotted one-pixel frame.
  virtual void DrawFocusRect(const TRect& rect, TColor color) = 0;
  virtual void TextOut(int x, int y, const std::string& utf8, const TFont& font) = 0;
  virtual int TextWidth(const std::string& utf8, const TFont& font) = 0;
  virtual int TextHeight(const std::string& utf8, const TFont& font) = 0;
};

}  // namespace vcl
