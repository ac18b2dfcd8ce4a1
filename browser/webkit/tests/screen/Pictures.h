#pragma once
// Pictures of one colour, as PNG bytes, for pages whose pixels a test reads.

#include <string>

#include "ScreenView.h"

std::string SolidPng(Rgb colour);

inline constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kMagenta{255, 0, 255}, kGreen{0, 128, 0},
    kWhite{255, 255, 255};
