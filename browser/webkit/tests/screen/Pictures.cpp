/*
 * Fills a 4 by 4 image without alpha and encodes it as PNG bytes.
 */
#include "Pictures.h"

#include "Png.h"

std::string SolidPng(Rgb colour) {
  g_autoptr(GdkPixbuf) pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 4, 4);
  gdk_pixbuf_fill(pixbuf, guint32(colour.r) << 24 | guint32(colour.g) << 16 | guint32(colour.b) << 8 | 0xff);
  return PngBytes(pixbuf);
}
