/*
 * Prints a colour as #rrggbb and compares two colours one channel at a time.
 */
#include "colours.h"

#include <cstdio>
#include <cstdlib>

namespace window_test {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  // Seven characters and the terminating zero fill it exactly.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return out << text;
}

bool IsNear(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace window_test
