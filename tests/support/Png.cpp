/*
 * Encodes a picture as PNG in memory, copying the bytes out before g_autofree releases the buffer.
 */
#include "Png.h"

std::string PngBytes(GdkPixbuf* picture) {
  g_autofree gchar* buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(picture, &buffer, &size, "png", nullptr, nullptr);
  return std::string(buffer, size);
}
