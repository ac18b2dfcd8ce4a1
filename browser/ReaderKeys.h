#pragma once
// The reader's keys: every key the program itself answers, wherever the keyboard is (the page
// or the toolbar), and what each one does. A new key is a row of ReaderKeys(); a new command
// is a value here and what TWebBrowser does for it.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Types.h"

namespace browser {

enum class ReaderCommand {
  GoBack,
  GoForward,
  Quit,      // as the exit button does
  NextPane,  // the keyboard to the toolbar from the page, and back
  Find,      // the find bar, its field focused
  FindNext,
  FindPrevious,
  CloseFind,  // the find bar closed, the keyboard back in the page
  ZoomIn,     // the page's text and pictures, never the toolbar
  ZoomOut,
  ZoomReset,
  Print,  // the page shown, through the toolkit's print dialog
};

enum class InTextField {
  Answered,  // the key means the same while the reader types
  Typed,     // the key edits the text there, as it does in any field
};

struct ReaderKey {
  // The modifiers in the order Ctrl, Alt, Shift, Meta, then the key's name ("Alt+ArrowLeft",
  // "Ctrl+q"); see ChordOf.
  std::string_view chord;
  InTextField inTextField;
  ReaderCommand command;
};

std::span<const ReaderKey> ReaderKeys();

// The row's form of a key press. A letter is written small and a key that types a character
// names no Shift, since the character says it: Ctrl+Shift+Q is "Ctrl+q", Ctrl and "+" is
// "Ctrl++" whichever keys typed the "+".
std::string ChordOf(const vcl::TKeyPress& key);

// What the program does for a key, if anything.
std::optional<ReaderCommand> CommandOf(const vcl::TKeyPress& key);

}  // namespace browser
