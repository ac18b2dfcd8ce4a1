/*
 * Turns a TColor into its red, green and blue bytes.
 */
#include "Types.h"

namespace vcl {

RGB ColorToRGB(TColor color) {
  // Red is the lowest byte: clAqua, 0x00FFFF00, gives {0, 255, 255}.
  if ((color & 0xFF000000u) == 0) return {std::uint8_t(color), std::uint8_t(color >> 8), std::uint8_t(color >> 16)};
  switch (color) {
    case clWindow: return {255, 255, 255};
    case clWindowText: return {0, 0, 0};
    case clBtnFace: return {212, 208, 200};
    case clBtnShadow: return {128, 128, 128};
    case clBtnHighlight: return {255, 255, 255};
    case clHotLight: return {0, 102, 204};
    // Unlisted system colours come out black.
    default: return {0, 0, 0};
  }
}

}  // namespace vcl
