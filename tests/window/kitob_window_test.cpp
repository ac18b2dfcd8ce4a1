#include "kitob_window_test.h"

#include <algorithm>

namespace window_test {
namespace {

// Anti-aliased glyph edges blend into the toolbar; the strokes' cores are the caption colour.
constexpr int kCaptionTolerance = 60;
constexpr int kCentringTolerance = 4;

bool IsWhite(Rgb c) { return c.r >= 240 && c.g >= 240 && c.b >= 240; }
bool IsGrey(Rgb c) { return c.r == c.g && c.g == c.b && c.r >= 96 && c.r <= 200; }

// The frame's dark and light lines, somewhere in a line of pixels across the strip's edge.
bool HasEtchedLines(const std::vector<Rgb>& line) {
  return std::any_of(line.begin(), line.end(), IsWhite) && std::any_of(line.begin(), line.end(), IsGrey);
}

}  // namespace

std::string PageLinkingTo(Rgb background, const std::string& target) {
  return OneColourPage(background, LinkBlock(target, kLinkArea));
}

std::string OneColourArchive(Rgb background) {
  std::string html = OneColourPage(background);
  std::string crlf_html;
  for (char c : html) {
    if (c == '\n') crlf_html += '\r';
    crlf_html += c;
  }
  return "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/related; type=\"text/html\"; boundary=\"=_part\"\r\n"
         "\r\n"
         "--=_part\r\n"
         "Content-Type: text/html; charset=\"utf-8\"\r\n"
         "Content-Location: page.html\r\n"
         "\r\n" +
         crlf_html +
         "--=_part--\r\n";
}

::testing::AssertionResult ToolbarIsDrawn(const Image& screen) {
  for (const auto& [x, y] : kToolbarBackgroundPoints) {
    if (screen.At(x, y) != kToolbarColour) {
      return ::testing::AssertionFailure() << "the toolbar at (" << x << "," << y << ") is "
                                           << screen.At(x, y) << ", not " << kToolbarColour;
    }
  }

  std::vector<Rgb> column, row;
  for (int y = 0; y < kToolbarHeight; ++y) column.push_back(screen.At(900, y));
  for (int x = 0; x < 16; ++x) row.push_back(screen.At(x, 30));
  if (!HasEtchedLines(column) || !HasEtchedLines(row)) {
    return ::testing::AssertionFailure()
           << "the toolbar has no etched frame (a grey and a white line) at its top and left edges";
  }

  for (const ToolbarButton& button : kToolbarButtons) {
    const Rect& a = button.area;
    int left = a.right(), right = a.x - 1, top = a.bottom(), bottom = a.y - 1;
    for (int y = a.y; y < a.bottom(); ++y) {
      for (int x = a.x; x < a.right(); ++x) {
        if (!IsNear(screen.At(x, y), kCaptionColour, kCaptionTolerance)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < left) {
      return ::testing::AssertionFailure()
             << "no caption colour " << kCaptionColour << " in the button \"" << button.caption
             << "\" at " << a;
    }
    const int dx = (left + right + 1) / 2 - (a.x + a.width / 2);
    const int dy = (top + bottom + 1) / 2 - (a.y + a.height / 2);
    if (std::abs(dx) > kCentringTolerance || std::abs(dy) > kCentringTolerance) {
      return ::testing::AssertionFailure()
             << "the caption \"" << button.caption << "\" spans x " << left << ".." << right
             << ", y " << top << ".." << bottom << ": not centred in its button at " << a;
    }
  }

  for (int y = 0; y < kToolbarHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool in_a_button = std::any_of(kToolbarButtons.begin(), kToolbarButtons.end(),
                                           [&](const ToolbarButton& b) { return b.area.Contains(x, y); });
      if (!in_a_button && IsNear(screen.At(x, y), kCaptionColour, kCaptionTolerance)) {
        return ::testing::AssertionFailure()
               << "caption colour at (" << x << "," << y << "), outside every button";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WebViewShows(const Image& screen, Rgb page_colour) {
  for (const auto& [x, y] : kWebViewPoints) {
    if (screen.At(x, y) != page_colour) {
      return ::testing::AssertionFailure() << "the web view at (" << x << "," << y << ") is "
                                           << screen.At(x, y) << ", not the page's " << page_colour;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace window_test
