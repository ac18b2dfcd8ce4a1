// Which user agent serves the books of the old engine's day: the corpus of the ways their pages
// asked which browser reads them (corpus/, one small book each, written after what such pages
// did), each opened in the viewer under today's user agent, the old engine's own (at version 7,
// the version its conditional comments are read as), and today's with the old engine's name put
// in it, and judged from the screen: what the page's reader was meant to see (its menu, slide,
// quiz, picture) in the corpus's colour, a note for the old engine, or nothing.
//
// The viewer keeps the engine's own user agent because neither other one shows more of these
// pages as made than it loses: naming the old engine sends a page down the branch written for
// it, to the calls this engine has not (its XML and player objects, VBScript, its numbering of
// the mouse's buttons, its PNG filter), as often as it saves a page from a note or a branch for
// an engine long gone.
//
// A book's pages are read from the viewer's own scheme, never sent to a server, so the user
// agent reaches a page only as navigator.userAgent and navigator.appVersion (the engine's
// appName is "Netscape" whatever it is set to). Each agent but today's is given to the page that
// way, by a script put first in each of its pages, which is what setting it in the engine would
// give it.
//
//   user-agent-bench [--shots FOLDER]    FOLDER: a screenshot of each page under each agent
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "book_folder.h"
#include "input.h"
#include "running_program.h"
#include "screen.h"
#include "wait.h"
#include "x_session.h"

namespace {

using namespace window_test;
namespace fs = std::filesystem;

constexpr Rgb kAsMade{0x20, 0x80, 0x60};          // what the page's reader was meant to see
constexpr Rgb kOldEngineNote{0xC0, 0x90, 0x20};   // a note that the page wants the old engine
constexpr Rgb kPageBackground{0x40, 0x40, 0x40};  // every corpus page's own
struct Spot {
  int x, y;
};
constexpr Spot kProbe{600, 400};          // inside what the page shows, wherever it shows
constexpr Spot kReaderTouches{200, 125};  // the menu's title, the quiz's button
constexpr auto kTimeout = std::chrono::milliseconds(6000);

enum class Touch { kNothing, kPointsAt, kPresses };

struct CorpusPage {
  const char* folder;  // in corpus/
  Touch touch;         // what the reader does before the page is judged
};

// One page of each form; a form's count says nothing of how often books used it.
constexpr CorpusPage kCorpus[] = {
    {"slide-export", Touch::kNothing},
    {"needs-ie-by-agent", Touch::kNothing},
    {"needs-ie-by-name", Touch::kNothing},
    {"menu-agent-or-layers", Touch::kPointsAt},
    {"menu-name-or-layers", Touch::kPointsAt},
    {"menu-by-objects", Touch::kPointsAt},
    {"menu-netscape4-by-version", Touch::kPointsAt},
    {"browser-check-object", Touch::kPointsAt},
    {"quiz-xml-by-agent", Touch::kNothing},
    {"quiz-vbscript-by-agent", Touch::kPresses},
    {"ticker-marquee-or-layer", Touch::kNothing},
    {"flash-detection", Touch::kNothing},
    {"glossary-dialog-or-window", Touch::kPresses},
    {"press-by-agent-button", Touch::kPresses},
    {"written-for-old-engine-only", Touch::kNothing},
    {"slideshow-transition-by-agent", Touch::kPresses},
    {"png-fix-by-version", Touch::kNothing},
};

struct Agent {
  const char* name;
  const char* script;  // put first in every page; "" for the engine's own
};

const Agent kAgents[] = {
    {"today's", ""},
    {"the old engine's",
     "<script>(function () { var agent = 'Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1)';"
     " Object.defineProperty(navigator, 'userAgent', {get: function () { return agent; }});"
     " Object.defineProperty(navigator, 'appVersion', {get: function () { return agent.substring(8); }}); "
     "})();</script>"},
    {"today's naming the old engine",
     "<script>(function () { var agent = navigator.userAgent.replace('(', '(compatible; MSIE 7.0; ');"
     " Object.defineProperty(navigator, 'userAgent', {get: function () { return agent; }});"
     " Object.defineProperty(navigator, 'appVersion', {get: function () { return agent.substring(8); }}); "
     "})();</script>"},
};

enum class Verdict { kAsMade, kOldEngineNote, kNothing };

const char* Words(Verdict verdict) {
  switch (verdict) {
    case Verdict::kAsMade: return "as made";
    case Verdict::kOldEngineNote: return "note: wants the old engine";
    case Verdict::kNothing: return "nothing";
  }
  return "";
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The page's files, the agent's script first in each page, before the page's own scripts.
std::vector<Page> PagesOf(const fs::path& folder, const Agent& agent) {
  std::vector<Page> pages;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string text = ReadWhole(entry.path());
    const std::string extension = entry.path().extension().string();
    if (*agent.script && (extension == ".html" || extension == ".htm")) {
      const size_t head = text.find("<head>");
      text.insert(head == std::string::npos ? 0 : head + 6, agent.script);
    }
    pages.push_back({entry.path().filename().string(), text});
  }
  return pages;
}

std::optional<Verdict> Seen(Rgb colour) {
  if (colour == kAsMade) return Verdict::kAsMade;
  if (colour == kOldEngineNote) return Verdict::kOldEngineNote;
  return std::nullopt;
}

Verdict Judge(const XSession& session, const CorpusPage& page, const Agent& agent, const fs::path& shots) {
  const BookFolder book = BookFolder::Apart(PagesOf(fs::path(CORPUS_DIR) / page.folder, agent));
  Surroundings surroundings{.display = session.display_name(), .bus_address = session.bus_address()};
  RunningProgram program(std::vector<std::string>{KITOB_EXE, book.folder().string()}, surroundings);
  Display* display = session.display();
  if (!program.WaitForWindow(display, kTimeout)) throw std::runtime_error("no window for " + std::string(page.folder));
  std::optional<Verdict> verdict;
  const auto seen = [&] { return (verdict = Seen(PixelAt(display, kProbe.x, kProbe.y))).has_value(); };
  if (page.touch != Touch::kNothing) {
    // The page is read and its scripts have run once its background is drawn around what it shows.
    WaitUntil([&] { return PixelAt(display, 20, 700) == kPageBackground; }, kTimeout);
    MoveTo(display, 20, 700);
    if (page.touch == Touch::kPointsAt) MoveTo(display, kReaderTouches.x, kReaderTouches.y);
    if (page.touch == Touch::kPresses) ClickAt(display, kReaderTouches.x, kReaderTouches.y);
  }
  WaitUntil(seen, kTimeout);
  if (!shots.empty()) GrabScreen(display).SavePng(shots / (std::string(page.folder) + " - " + agent.name + ".png"));
  kill(program.pid(), SIGTERM);
  program.WaitForExit(kTimeout);
  return verdict.value_or(Verdict::kNothing);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path shots;
  if (argc == 3 && std::string(argv[1]) == "--shots") {
    shots = argv[2];
    fs::create_directories(shots);
  } else if (argc != 1) {
    std::cerr << "usage: " << argv[0] << " [--shots FOLDER]\n";
    return 2;
  }
  try {
    XSession session;
    std::map<const Agent*, std::pair<int, int>> helpsBreaks;
    int asMadeToday = 0;
    std::printf("%-32s", "page");
    for (const Agent& agent : kAgents) std::printf(" | %-28s", agent.name);
    std::printf("\n");
    for (const CorpusPage& page : kCorpus) {
      std::printf("%-32s", page.folder);
      std::optional<Verdict> today;
      for (const Agent& agent : kAgents) {
        const Verdict verdict = Judge(session, page, agent, shots);
        std::printf(" | %-28s", Words(verdict));
        std::fflush(stdout);
        if (!today) {
          today = verdict;
          asMadeToday += verdict == Verdict::kAsMade;
          continue;
        }
        if (verdict == Verdict::kAsMade && *today != Verdict::kAsMade) ++helpsBreaks[&agent].first;
        if (verdict != Verdict::kAsMade && *today == Verdict::kAsMade) ++helpsBreaks[&agent].second;
      }
      std::printf("\n");
    }
    std::printf("\n%d of %zu pages show as made under today's user agent.\n", asMadeToday, std::size(kCorpus));
    bool changeHelps = false;
    for (const auto& [agent, counts] : helpsBreaks) {
      std::printf("%s: %d pages more as made, %d pages less.\n", agent->name, counts.first, counts.second);
      changeHelps = changeHelps || counts.first > counts.second;
    }
    std::printf("%s\n", changeHelps ? "Another user agent shows more pages as made: the choice is to be made again."
                                    : "No other user agent shows more pages as made: the engine's own stays.");
  } catch (const std::exception& error) {
    std::cerr << "The benchmark stopped: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
