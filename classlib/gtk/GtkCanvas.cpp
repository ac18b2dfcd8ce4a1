/*
 * Draws the class library's shapes as filled cairo rectangles and its text as Pango layouts.
 * Painting and measuring text build the layout the same way, from one font description, so
 * measured sizes agree with what is painted. The canvas borrows its cairo context and never
 * destroys it, so the caller must keep the context alive as long as the canvas.
 */
#include "GtkCanvas.h"

#include <pango/pangocairo.h>

#include <cstdlib>

namespace vcl::gtk {

// The caller owns the returned description and must free it.
PangoFontDescription* FontDescription(const TFont& font) {
  // Liberation Sans measures like the classic sans face; fontconfig's own stand-in would not.
  const std::string families = font.Name + ",Liberation Sans,Arial,sans-serif";
  PangoFontDescription* description = pango_font_description_from_string("");
  pango_font_description_set_family(description, families.c_str());
  // The sign of the height is dropped, and an absolute size is in device units, so no DPI scaling
  // is added: -13 and 13 both give 13 units.
  pango_font_description_set_absolute_size(description, std::abs(font.Height()) * PANGO_SCALE);
  if (font.Style().count(TFontStyle::fsBold)) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  if (font.Style().count(TFontStyle::fsItalic)) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
  return description;
}

void CairoCanvas::SetColor(TColor color) {
  const RGB rgb = ColorToRGB(color);
  cairo_set_source_rgb(cr_, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0);
}

void CairoCanvas::FillRect(const TRect& rect, TColor color) {
  SetColor(color);
  cairo_rectangle(cr_, rect.Left, rect.Top, rect.Width(), rect.Height());
  cairo_fill(cr_);
}

// The top and left lines stop one pixel short, leaving both shared corners to the second colour:
// in a 10 by 5 rectangle at 0,0 the top line covers x 0 to 8, and pixel 9,0 belongs to the right
// line.
void CairoCanvas::Frame3D(const TRect& r, TColor topLeft, TColor bottomRight) {
  SetColor(topLeft);
  cairo_rectangle(cr_, r.Left, r.Top, r.Width() - 1, 1);
  cairo_rectangle(cr_, r.Left, r.Top, 1, r.Height() - 1);
  cairo_fill(cr_);
  SetColor(bottomRight);
  cairo_rectangle(cr_, r.Left, r.Bottom - 1, r.Width(), 1);
  cairo_rectangle(cr_, r.Right - 1, r.Top, 1, r.Height());
  cairo_fill(cr_);
}

void CairoCanvas::DrawFocusRect(const TRect& r, TColor color) {
  SetColor(color);
  // Every other pixel, round the frame.
  for (int x = r.Left; x < r.Right; x += 2) {
    cairo_rectangle(cr_, x, r.Top, 1, 1);
    cairo_rectangle(cr_, x, r.Bottom - 1, 1, 1);
  }
  // Starts at Top + 2 and ends before Bottom - 1 because the rows above have already dotted those
  // edges.
  for (int y = r.Top + 2; y < r.Bottom - 1; y += 2) {
    cairo_rectangle(cr_, r.Left, y, 1, 1);
    cairo_rectangle(cr_, r.Right - 1, y, 1, 1);
  }
  cairo_fill(cr_);
}

PangoLayout* CairoCanvas::Layout(const std::string& utf8, const TFont& font) {
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  g_autoptr(PangoFontDescription) description = FontDescription(font);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  return layout;
}

// x, y is the top left corner of the layout, not the baseline.
void CairoCanvas::TextOut(int x, int y, const std::string& utf8, const TFont& font) {
  g_autoptr(PangoLayout) layout = Layout(utf8, font);
  SetColor(font.Color());
  cairo_move_to(cr_, x, y);
  pango_cairo_show_layout(cr_, layout);
}

// Takes the logical rectangle, not the ink, so the height follows the font's line and not the
// shapes of the letters.
PangoRectangle CairoCanvas::Extents(const std::string& utf8, const TFont& font) {
  g_autoptr(PangoLayout) layout = Layout(utf8, font);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return logical;
}

int CairoCanvas::TextWidth(const std::string& utf8, const TFont& font) { return Extents(utf8, font).width; }

int CairoCanvas::TextHeight(const std::string& utf8, const TFont& font) { return Extents(utf8, font).height; }

// Nothing is drawn, so a 1 by 1 surface is enough to give Pango a context.
int MeasureTextHeight(const std::string& utf8, const TFont& font) {
  g_autoptr(cairo_surface_t) surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  g_autoptr(cairo_t) cr = cairo_create(surface);
  return CairoCanvas(cr).TextHeight(utf8, font);
}

}  // namespace vcl::gtk
