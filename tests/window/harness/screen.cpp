/*
 * Reads rectangles of the X root window into Images, and moves Images from and to picture files.
 * GrabScreen and PixelAt both go through Grab, so each call asks the server anew and throws when
 * no image comes back. Pixels are kept row by row from the top left, the order in which Grab and
 * Load fill them and SavePng writes them.
 */
#include "screen.h"

#include <X11/Xutil.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <bit>
#include <sstream>
#include <stdexcept>
#include <string>

namespace window_test {
namespace {

// The mask's trailing zeros give the shift: pixel 0x123456 with mask 0xff00 leaves 0x3400, shifted
// by 8 to 0x34.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  return static_cast<std::uint8_t>((pixel & mask) >> std::countr_zero(mask));
}

}  // namespace

Image Grab(Display* display, Rect area) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width,
                            area.height, AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::ostringstream where;
    where << area;
    throw std::runtime_error("the X server gave no image of the screen area " + where.str());
  }
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<size_t>(area.width) * area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      // XGetPixel counts from the image's own corner, whereas Image::At takes screen coordinates.
      const unsigned long pixel = XGetPixel(image, x, y);
      pixels.push_back(Rgb{Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                           Channel(pixel, image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return Image(area, std::move(pixels));
}

Image GrabScreen(Display* display) {
  return Grab(display, Rect{0, 0, DisplayWidth(display, DefaultScreen(display)),
                            DisplayHeight(display, DefaultScreen(display))});
}

Rgb PixelAt(Display* display, int x, int y) { return Grab(display, Rect{x, y, 1, 1}).At(x, y); }

std::optional<Image> Image::Load(const std::filesystem::path& file) {
  g_autoptr(GdkPixbuf) picture = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
  if (!picture) return std::nullopt;
  const int width = gdk_pixbuf_get_width(picture), height = gdk_pixbuf_get_height(picture);
  const int stride = gdk_pixbuf_get_rowstride(picture), channels = gdk_pixbuf_get_n_channels(picture);
  const guchar* bytes = gdk_pixbuf_read_pixels(picture);
  std::vector<Rgb> pixels;
  pixels.reserve(std::size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows lie stride bytes apart, which may be more than width * channels. A fourth channel,
      // alpha, is stepped over and dropped.
      const guchar* p = bytes + y * stride + x * channels;
      pixels.push_back({p[0], p[1], p[2]});
    }
  return Image({0, 0, width, height}, std::move(pixels));
}

void Image::SavePng(const std::filesystem::path& file) const {
  std::vector<guchar> bytes;
  bytes.reserve(pixels_.size() * 3);
  for (const Rgb& p : pixels_) bytes.insert(bytes.end(), {p.r, p.g, p.b});
  // The pixbuf borrows the bytes without copying them, so the vector must outlive it; declared
  // first, it is destroyed last.
  g_autoptr(GdkPixbuf) picture =
      gdk_pixbuf_new_from_data(bytes.data(), GDK_COLORSPACE_RGB, FALSE, 8, area_.width,
                               area_.height, area_.width * 3, nullptr, nullptr);
  g_autoptr(GError) error = nullptr;
  if (!gdk_pixbuf_save(picture, file.c_str(), "png", &error, nullptr)) {
    throw std::runtime_error("cannot save the screenshot " + file.string() + ": " + error->message);
  }
}

}  // namespace window_test
