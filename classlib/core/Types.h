#pragma once
// Basic value types shared by every part of the class library.
#include <cstdint>
#include <set>
#include <string>

namespace vcl {

// 0x00BBGGRR for fixed colours; a system colour is 0xFF000000 | its index.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clFuchsia = 0x00FF00FF;
constexpr TColor clAqua = 0x00FFFF00;

constexpr TColor SystemColor(int index) { return 0xFF000000u | std::uint32_t(index); }
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor clHotLight = SystemColor(26);

struct RGB {
  std::uint8_t r, g, b;
  bool operator==(const RGB&) const = default;
};
// The classic, unthemed palette stands in for the system colours.
RGB ColorToRGB(TColor color);

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const TRect&) const = default;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = std::set<TFontStyle>;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TShift { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssMeta };
using TShiftState = std::set<TShift>;

// A key the reader pressed that nothing focused took for itself. Key names it as a web page's
// key events do ("ArrowLeft", "Backspace", "F6", or the character it types: "q", "+"), so the
// page's keys and the window's are one vocabulary.
struct TKeyPress {
  std::string Key;
  TShiftState Shift;
  bool InTextField = false;  // the keyboard is in a field that takes text
};

}  // namespace vcl
