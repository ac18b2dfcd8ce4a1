#pragma once
#include <cairo.h>
#include <glib.h>
#include <pango/pango.h>

#include <string>

#include "Canvas.h"

// Cairo defines no cleanups of its own for g_autoptr.
G_DEFINE_AUTOPTR_CLEANUP_FUNC(cairo_t, cairo_destroy)
G_DEFINE_AUTOPTR_CLEANUP_FUNC(cairo_surface_t, cairo_surface_destroy)

namespace vcl::gtk {

// The font a TFont stands for: its face first, then faces with the same metrics.
PangoFontDescription* FontDescription(const TFont& font);

class CairoCanvas : public TCanvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}
  void FillRect(const TRect& rect, TColor color) override;
  void Frame3D(const TRect& rect, TColor topLeft, TColor bottomRight) override;
  void DrawFocusRect(const TRect& rect, TColor color) override;
  void TextOut(int x, int y, const std::string& utf8, const TFont& font) override;
  int TextWidth(const std::string& utf8, const TFont& font) override;
  int TextHeight(const std::string& utf8, const TFont& font) override;

 private:
  void SetColor(TColor color);
  PangoLayout* Layout(const std::string& utf8, const TFont& font);
  PangoRectangle Extents(const std::string& utf8, const TFont& font);
  cairo_t* cr_;
};

// Text height as the canvas measures it, without a widget to paint on.
int MeasureTextHeight(const std::string& utf8, const TFont& font);

}  // namespace vcl::gtk
