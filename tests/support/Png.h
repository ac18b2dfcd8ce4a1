#pragma once
// Pictures as the bytes of a PNG file, for pages and archives that hold them.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

std::string PngBytes(GdkPixbuf* picture);
