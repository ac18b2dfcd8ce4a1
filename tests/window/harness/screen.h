// Reading the screen: pixels, regions, and pictures of it for failed tests.
#pragma once

#include <X11/Xlib.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "colours.h"
#include "x_windows.h"

namespace window_test {

class Image {
 public:
  Image(Rect area, std::vector<Rgb> pixels) : area_(area), pixels_(std::move(pixels)) {}

  const Rect& area() const { return area_; }
  // In screen coordinates, which must lie inside area().
  Rgb At(int x, int y) const { return pixels_[(y - area_.y) * area_.width + (x - area_.x)]; }
  const std::vector<Rgb>& pixels() const { return pixels_; }
  void SavePng(const std::filesystem::path& file) const;  // throws std::runtime_error
  // A picture a compositor's screenshooter wrote; nullopt for a file that is none.
  static std::optional<Image> Load(const std::filesystem::path& file);

 private:
  Rect area_;
  std::vector<Rgb> pixels_;
};

Image Grab(Display* display, Rect area);
Image GrabScreen(Display* display);
Rgb PixelAt(Display* display, int x, int y);

}  // namespace window_test
