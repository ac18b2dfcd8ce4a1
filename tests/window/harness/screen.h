// Reading the screen: pixels, regions, and pictures of it for failed tests.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

#include "x_windows.h"

namespace window_test {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c);
};

// Each channel within tolerance: anti-aliased text only reaches its colour in the strokes' cores.
bool IsNear(Rgb a, Rgb b, int tolerance);

class Image {
 public:
  Image(Rect area, std::vector<Rgb> pixels) : area_(area), pixels_(std::move(pixels)) {}

  const Rect& area() const { return area_; }
  // In screen coordinates, which must lie inside area().
  Rgb At(int x, int y) const { return pixels_[(y - area_.y) * area_.width + (x - area_.x)]; }
  const std::vector<Rgb>& pixels() const { return pixels_; }
  void SavePng(const std::filesystem::path& file) const;  // throws std::runtime_error

 private:
  Rect area_;
  std::vector<Rgb> pixels_;
};

Image Grab(Display* display, Rect area);
Image GrabScreen(Display* display);
Rgb PixelAt(Display* display, int x, int y);

}  // namespace window_test
