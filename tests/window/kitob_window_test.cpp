/*
 * Judges screenshots of the viewer's window by the colours of their pixels and builds the small
 * pages and archives the tests open. The free functions each take one grabbed image and return
 * either an assertion result that names the offending pixel, or a string with one letter for each
 * toolbar button. The fixture's waiting methods grab a fresh image on each poll, hand it to one of
 * those functions and keep the last outcome, so a timeout reports what was on the screen at the
 * end. Positions come from the header's layout tables, so a change of layout there moves the
 * checks too, apart from a few literal coordinates used here.
 */
#include "kitob_window_test.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "MimeText.h"
#include "processes.h"

namespace window_test {
namespace {

// Anti-aliased glyph edges blend into the toolbar; the strokes' cores are the caption colour.
constexpr int kCentringTolerance = 4;
// Loading a local page takes well under this even on a busy machine.
constexpr std::chrono::milliseconds kPageSettleTime{2000};
// The strip starts at 0,0, so a pixel has the same coordinates in a grab of this area as in one of
// the whole screen, and the button areas fit both.
constexpr Rect kToolbarArea{0, 0, kScreenWidth, kToolbarHeight};

// This range and the grey one below cannot overlap (240 and up against 96 to 200), so no pixel
// counts as both a light and a dark line.
bool IsWhite(Rgb c) { return c.r >= 240 && c.g >= 240 && c.b >= 240; }
bool IsGrey(Rgb c) { return c.r == c.g && c.g == c.b && c.r >= 96 && c.r <= 200; }

// The frame's dark and light lines, somewhere in a line of pixels across the strip's edge.
bool HasEtchedLines(const std::vector<Rgb>& line) {
  // Only the presence of both shades is checked, not their order or how far apart they are.
  return std::any_of(line.begin(), line.end(), IsWhite) && std::any_of(line.begin(), line.end(), IsGrey);
}

// Polls the toolbar until read() gives the expected letters; legend says what they stand for.
::testing::AssertionResult WaitForReading(Display* display,
                                          const std::function<std::string(const Image&)>& read,
                                          const std::string& expected, const char* what,
                                          const char* legend) {
  // Kept outside the lambda so that the reading of the last poll is still there for the failure
  // message.
  std::string seen;
  if (WaitUntil([&] { return (seen = read(Grab(display, kToolbarArea))) == expected; }, kTimeout)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the " << what << " read " << seen << ", not " << expected
                                       << ", after " << kTimeout.count() << " ms (" << legend << ")";
}

}  // namespace

std::string PageLinkingTo(Rgb background, const std::string& target) {
  return OneColourPage(background, LinkBlock(target, kLinkArea));
}

std::string OneColourArchive(Rgb background) { return ArchiveHolding(OneColourPage(background)); }

std::string ArchiveHolding(const std::string& html) {
  // The empty line after each group of headers ends it. A delimiter line is the boundary with two
  // dashes in front, and the closing one has two more behind. It must begin a line of its own, so
  // the converted html before it has to end with a line break.
  return "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/related; type=\"text/html\"; boundary=\"=_part\"\r\n"
         "\r\n"
         "--=_part\r\n"
         "Content-Type: text/html; charset=\"utf-8\"\r\n"
         "Content-Location: page.html\r\n"
         "Content-ID: <page@kitob>\r\n"
         "\r\n" +
         WithCrLf(html) + "--=_part--\r\n";
}

bool HasMoreThanOneColour(const Image& image) {
  // The image must have at least one pixel. A single pixel that differs from the first, by however
  // little, is enough for true.
  const Rgb first = image.pixels().front();
  return std::any_of(image.pixels().begin(), image.pixels().end(), [&](Rgb p) { return p != first; });
}

::testing::AssertionResult ToolbarIsDrawn(const Image& screen) {
  for (const auto& [x, y] : kToolbarBackgroundPoints) {
    if (screen.At(x, y) != kToolbarColour) {
      return ::testing::AssertionFailure() << "the toolbar at (" << x << "," << y << ") is "
                                           << screen.At(x, y) << ", not " << kToolbarColour;
    }
  }

  // The column at x 900 lies right of the last button, which ends at 696 + 113 = 809, and crosses
  // the top edge. The row takes x 0 to 15 and stops just before the first button at 16, so no
  // caption can supply the shades looked for.
  std::vector<Rgb> column, row;
  for (int y = 0; y < kToolbarHeight; ++y) column.push_back(screen.At(900, y));
  for (int x = 0; x < 16; ++x) row.push_back(screen.At(x, 30));
  if (!HasEtchedLines(column) || !HasEtchedLines(row)) {
    return ::testing::AssertionFailure()
           << "the toolbar has no etched frame (a grey and a white line) at its top and left edges";
  }

  for (const ToolbarButton& button : kToolbarButtons) {
    const Rect& a = button.area;
    // Starts as an inside-out box, so that the first matching pixel sets all four sides. For the
    // first button left is 153 and right is 15; if nothing matches they stay so, and right < left
    // below means that no caption was found.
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
    // The 1 is added because right and bottom are the last matching pixels, not one past them. A
    // caption on x 40 to 128 in the first button has its middle at 169 / 2 = 84, the same as 16 +
    // 137 / 2, so dx is 0.
    const int dx = (left + right + 1) / 2 - (a.x + a.width / 2);
    const int dy = (top + bottom + 1) / 2 - (a.y + a.height / 2);
    if (std::abs(dx) > kCentringTolerance || std::abs(dy) > kCentringTolerance) {
      return ::testing::AssertionFailure()
             << "the caption \"" << button.caption << "\" spans x " << left << ".." << right
             << ", y " << top << ".." << bottom << ": not centred in its button at " << a;
    }
  }

  // The loop above looks only inside the buttons, so a caption that spills over its edge could
  // still seem centred there. This pass over the rest of the strip catches it.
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

::testing::AssertionResult PageIsLaidOut(const Image& screen, Rgb page_colour, Toolbar toolbar) {
  // Checked first, so that a wrong or unloaded page is reported as such and not as a toolbar
  // fault.
  if (auto shown = WebViewShows(screen, page_colour); !shown) return shown;
  constexpr int kColumn = 900;  // right of the buttons, where only the strip's background is
  if (toolbar == Toolbar::kHidden) {
    // Each row from 0 to 64 must have the page's colour, which also rules out a toolbar that is
    // only partly gone.
    for (int y = 0; y < kToolbarHeight; ++y) {
      if (screen.At(kColumn, y) != page_colour) {
        return ::testing::AssertionFailure() << "the toolbar is not hidden: (" << kColumn << "," << y
                                             << ") is " << screen.At(kColumn, y)
                                             << ", not the page's " << page_colour;
      }
    }
    return ::testing::AssertionSuccess();
  }
  for (const auto& [x, y] : kToolbarBackgroundPoints) {
    if (screen.At(x, y) != kToolbarColour) {
      return ::testing::AssertionFailure() << "the toolbar does not show: (" << x << "," << y
                                           << ") is " << screen.At(x, y) << ", not " << kToolbarColour;
    }
  }
  // The page's colour must not occur in this column of the strip, its frame lines included, or a
  // correct toolbar fails here. Choose the colours of test pages accordingly.
  for (int y = 0; y < kToolbarHeight; ++y) {
    if (screen.At(kColumn, y) == page_colour) {
      return ::testing::AssertionFailure() << "the page shows through the toolbar at (" << kColumn
                                           << "," << y << ")";
    }
  }
  // Row 65 is the first one below the strip. The sample points of the web view begin at y 66, so
  // they would miss a gap one pixel high.
  for (int x : {0, kScreenWidth / 2, kScreenWidth - 1}) {
    if (screen.At(x, kToolbarHeight) != page_colour) {
      return ::testing::AssertionFailure() << "the page does not start right below the toolbar: ("
                                           << x << "," << kToolbarHeight << ") is "
                                           << screen.At(x, kToolbarHeight) << ", not "
                                           << page_colour;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult OwnPageIsShown(const Image& screen) {
  // Not PageIsLaidOut: the toolbar's frame has white lines of its own.
  if (auto shown = WebViewShows(screen, kOwnPageColour); !shown) return shown;
  for (const auto& [x, y] : kToolbarBackgroundPoints) {
    if (screen.At(x, y) != kToolbarColour) {
      return ::testing::AssertionFailure() << "the toolbar does not show: (" << x << "," << y
                                           << ") is " << screen.At(x, y) << ", not " << kToolbarColour;
    }
  }
  // The heading, at the top left of the page.
  for (int y = kToolbarHeight; y < kToolbarHeight + 120; ++y) {
    // Searches rows 65 to 184 in the left half of the screen. One pixel of exactly the heading's
    // colour is enough, so the text itself is not checked.
    for (int x = 0; x < kScreenWidth / 2; ++x) {
      if (screen.At(x, y) == kOwnPageHeadingColour) return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "a white page below the toolbar, but without the heading of the viewer's own pages";
}

std::string CaptionColours(const Image& screen) {
  std::string colours;
  for (const ToolbarButton& button : kToolbarButtons) {
    int hover = 0, plain = 0;
    for (int y = button.area.y; y < button.area.bottom(); ++y) {
      for (int x = button.area.x; x < button.area.right(); ++x) {
        // Only exact matches count, so blended glyph edges add to neither number. Each comparison
        // adds 0 or 1.
        hover += screen.At(x, y) == kHoverCaptionColour;
        plain += screen.At(x, y) == kCaptionColour;
      }
    }
    // A caption caught with pixels of both colours gives '?', as does one with neither. With 30
    // hover pixels and 5 plain ones the letter is '?', and a waiting caller goes on polling.
    colours += hover > 0 && plain == 0 ? 'A' : plain > 0 && hover == 0 ? 'F' : '?';
  }
  return colours;
}

std::string ButtonFrames(const Image& screen) {
  std::string frames;
  for (const ToolbarButton& button : kToolbarButtons) {
    const Rect& a = button.area;
    const int middle_x = a.x + a.width / 2, middle_y = a.y + a.height / 2;
    // One pixel in the middle of each edge stands for the whole edge. For the first button the
    // middle is (84, 36), so the light side is read at (16, 36) and (84, 24) and the dark side at
    // (152, 36) and (84, 48).
    const Rgb light_side[] = {screen.At(a.x, middle_y), screen.At(middle_x, a.y)};
    const Rgb dark_side[] = {screen.At(a.right() - 1, middle_y), screen.At(middle_x, a.bottom() - 1)};
    const auto all = [](const Rgb(&edges)[2], auto is) { return is(edges[0]) && is(edges[1]); };
    const auto is_flat = [](Rgb c) { return c == kToolbarColour; };
    // Both edges of a side have to agree, so a frame that is only partly drawn falls through to
    // '?'. Four edges of one colour cannot match here or in the next case, which leaves them to
    // the flat test.
    if (all(light_side, IsWhite) && all(dark_side, IsGrey)) {
      frames += 'R';
    } else if (all(light_side, IsGrey) && all(dark_side, IsWhite)) {
      frames += 'S';
    } else if (all(light_side, is_flat) && all(dark_side, is_flat)) {
      frames += '-';
    } else {
      frames += '?';
    }
  }
  return frames;
}

std::string FocusRings(const Image& screen) {
  std::string rings;
  for (const ToolbarButton& button : kToolbarButtons) {
    const Rect& a = button.area;
    // The ring's top and bottom rows, which no caption reaches.
    int dots = 0, other = 0, across = 0;
    // For the first button these are rows 26 and 46, each read from x 18 to 150, so across ends at
    // 2 * 133 = 266.
    for (const int y : {a.y + 2, a.bottom() - 3}) {
      for (int x = a.x + 2; x < a.right() - 2; ++x, ++across) {
        const Rgb c = screen.At(x, y);
        if (c == kCaptionColour || c == kHoverCaptionColour)
          ++dots;
        else if (c != kToolbarColour)
          ++other;
      }
    }
    // A ring with every other pixel set covers about half of what was read, and the 4 leaves room
    // for how the dots fall at the ends. With across at 266 at least 131 dots are needed. Fewer
    // dots, or a single pixel of a foreign colour, give '?'.
    rings += other == 0 && dots == 0 ? '-' : other == 0 && dots * 2 >= across - 4 ? 'O' : '?';
  }
  return rings;
}

::testing::AssertionResult KitobTest::SaidNothing() {
  const std::string said = program().ErrorOutput();
  if (said.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the program wrote to stderr:\n" << said;
}

::testing::AssertionResult KitobTest::SaidNothingButTheMissingSoundCard() {
  std::istringstream said(program().ErrorOutput());
  std::string rest;
  // Each sound library on the way says that it finds no sound output: ALSA and OpenAL on
  // Debian 12, and on Debian 13 OpenAL and PipeWire's client ("[W][time] pw.conf | …").
  const auto fromASoundLibrary = [](const std::string& line) {
    // The last pattern needs both the opening bracket and the module's name, because the level and
    // time between them vary.
    return line.starts_with("ALSA lib ") || line.starts_with("AL lib: ") || line.starts_with("[ALSOFT] ") ||
           (line.starts_with("[") && line.find("] pw.conf ") != std::string::npos);
  };
  for (std::string line; std::getline(said, line);)
    if (!fromASoundLibrary(line)) rest += line + "\n";
  if (rest.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the program wrote to stderr:\n" << rest;
}

std::set<pid_t> KitobTest::WebProcesses() {
  std::set<pid_t> found;
  for (pid_t pid : ProcessTree(program().pid())) {
    // The kernel keeps only 15 characters of a process's name, hence the missing last letter; the
    // full name would not match.
    if (CommandName(pid) == "WebKitWebProces") found.insert(pid);
  }
  return found;
}

::testing::AssertionResult KitobTest::LeaveHomeForChapter(Rgb home_colour, Rgb chapter_colour) const {
  // The click must wait until the start page is laid out, or it would land before the link is
  // there. The text added to a failure tells which of the two pages did not come.
  if (auto home = WaitForPage(home_colour, Toolbar::kHidden); !home) return home << " on the start page";
  ClickAt(kLinkClickX, kLinkClickY);
  if (auto chapter = WaitForPage(chapter_colour, Toolbar::kShown); !chapter) {
    return chapter << " on the chapter the start page links to";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KitobTest::WaitForPage(Rgb page_colour, Toolbar toolbar) const {
  ::testing::AssertionResult laid_out = ::testing::AssertionFailure();
  // The assignment inside the lambda keeps the latest verdict for the return below, and the
  // conversion to bool makes it the answer of the poll.
  if (WaitUntil([&] { return bool(laid_out = PageIsLaidOut(GrabScreen(display()), page_colour, toolbar)); },
                kTimeout)) {
    return laid_out;
  }
  return laid_out << ", after " << kTimeout.count() << " ms";
}

::testing::AssertionResult KitobTest::WaitForOwnPage() const {
  ::testing::AssertionResult shown = ::testing::AssertionFailure();
  if (WaitUntil([&] { return bool(shown = OwnPageIsShown(GrabScreen(display()))); }, kTimeout)) return shown;
  return shown << ", after " << kTimeout.count() << " ms";
}

::testing::AssertionResult KitobTest::PageStays(Rgb page_colour, Toolbar toolbar) const {
  ::testing::AssertionResult laid_out = ::testing::AssertionSuccess();
  // The wait is turned round: it ends early at the first grab that fails the check, and running
  // out of time is the good outcome, so its result is not used. The page has to be in place before
  // the call, as a page still loading would fail at once.
  WaitUntil([&] { return !(laid_out = PageIsLaidOut(GrabScreen(display()), page_colour, toolbar)); },
            kPageSettleTime);
  if (!laid_out) return laid_out << ": the page did not stay as it was";
  return laid_out;
}

::testing::AssertionResult KitobTest::WaitForCaptions(const std::string& expected) const {
  // The whole string is compared, so expected needs a letter for each of the five buttons: "FAFFF"
  // means the second caption alone has the hover colour.
  return WaitForReading(display(), CaptionColours, expected, "captions",
                        "A aqua, F fuchsia, ? neither or both");
}

::testing::AssertionResult KitobTest::WaitForRings(const std::string& expected) const {
  // A ring expected on the third button is "--O--", which also demands that the other four have
  // none.
  return WaitForReading(display(), FocusRings, expected, "focus rings", "O ring, - none, ? neither");
}

::testing::AssertionResult KitobTest::WaitForFrames(const std::string& expected) const {
  return WaitForReading(display(), ButtonFrames, expected, "button frames",
                        "R raised, S sunken, - flat, ? neither");
}

}  // namespace window_test
