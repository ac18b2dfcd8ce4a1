#include "ReaderKeys.h"

#include <glib.h>

#include <algorithm>
#include <array>

namespace browser {

namespace {

// The old web control's keys for going back and forward, a program's usual keys for ending
// it, the browsers' key between the page and their bars, and a browser's for finding,
// zooming and printing ("/" finds only outside a text field, where it is typed; the zoom keys
// are found with or without Shift and on the numeric pad).
constexpr std::array kReaderKeys{
    ReaderKey{"Alt+ArrowLeft", InTextField::Answered, ReaderCommand::GoBack},
    ReaderKey{"Backspace", InTextField::Typed, ReaderCommand::GoBack},
    ReaderKey{"Alt+ArrowRight", InTextField::Answered, ReaderCommand::GoForward},
    ReaderKey{"Ctrl+q", InTextField::Answered, ReaderCommand::Quit},
    ReaderKey{"Ctrl+w", InTextField::Answered, ReaderCommand::Quit},
    ReaderKey{"F6", InTextField::Answered, ReaderCommand::NextPane},
    ReaderKey{"Ctrl+f", InTextField::Answered, ReaderCommand::Find},
    ReaderKey{"/", InTextField::Typed, ReaderCommand::Find},
    ReaderKey{"F3", InTextField::Answered, ReaderCommand::FindNext},
    ReaderKey{"Shift+F3", InTextField::Answered, ReaderCommand::FindPrevious},
    ReaderKey{"Escape", InTextField::Answered, ReaderCommand::CloseFind},
    ReaderKey{"Ctrl++", InTextField::Answered, ReaderCommand::ZoomIn},
    ReaderKey{"Ctrl+=", InTextField::Answered, ReaderCommand::ZoomIn},
    ReaderKey{"Ctrl+-", InTextField::Answered, ReaderCommand::ZoomOut},
    ReaderKey{"Ctrl+_", InTextField::Answered, ReaderCommand::ZoomOut},
    ReaderKey{"Ctrl+0", InTextField::Answered, ReaderCommand::ZoomReset},
    ReaderKey{"Ctrl+p", InTextField::Answered, ReaderCommand::Print},
};

bool TypesACharacter(const std::string& key) {
  return g_utf8_validate(key.data(), gssize(key.size()), nullptr) && g_utf8_strlen(key.c_str(), -1) == 1;
}

}  // namespace

std::span<const ReaderKey> ReaderKeys() { return kReaderKeys; }

std::string ChordOf(const vcl::TKeyPress& key) {
  using vcl::TShift;
  const bool character = TypesACharacter(key.Key);
  std::string chord;
  if (key.Shift.contains(TShift::ssCtrl)) chord += "Ctrl+";
  if (key.Shift.contains(TShift::ssAlt)) chord += "Alt+";
  if (key.Shift.contains(TShift::ssShift) && !character) chord += "Shift+";
  if (key.Shift.contains(TShift::ssMeta)) chord += "Meta+";
  if (!character) return chord + key.Key;
  g_autofree char* small = g_utf8_strdown(key.Key.c_str(), -1);
  return chord + small;
}

std::optional<ReaderCommand> CommandOf(const vcl::TKeyPress& key) {
  const std::string chord = ChordOf(key);
  const auto row = std::ranges::find(kReaderKeys, chord, &ReaderKey::chord);
  if (row == kReaderKeys.end()) return std::nullopt;
  if (key.InTextField && row->inTextField == InTextField::Typed) return std::nullopt;
  return row->command;
}

}  // namespace browser
