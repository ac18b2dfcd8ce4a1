// The probe's colours, shared with the tests that look for them.
#pragma once

struct ProbeColour {
  unsigned char r, g, b;
};

inline constexpr ProbeColour kProbeStartColour{0x20, 0x40, 0x60};
inline constexpr ProbeColour kProbeClickedColour{0xf0, 0xa0, 0x30};
inline constexpr ProbeColour kProbeMiddleClickedColour{0x30, 0xc0, 0x90};
inline constexpr ProbeColour kProbeRightClickedColour{0xa0, 0x30, 0xd0};
