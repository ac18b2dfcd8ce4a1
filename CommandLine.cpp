/*
 * Turns the program's arguments into one decision, and a failed look for the book into the message
 * the reader gets. Parsing stops at the first help, version or unreadable argument. Paths pass
 * through GLib's display-name conversion on their way into a message, since a file name need not
 * be valid UTF-8.
 */
#include "CommandLine.h"

#include <glib.h>

#include <string_view>

#include "Dialogs.h"

CommandLine ReadCommandLine(int count, const char* const* arguments) {
  CommandLine command;
  bool options = true;
  for (int i = 0; i < count; ++i) {
    const std::string_view argument = arguments[i];
    if (options && argument == "--help") return {CommandLine::Act::Help, {}, {}};
    if (options && argument == "--version") return {CommandLine::Act::Version, {}, {}};
    if (options && argument == "--") {
      options = false;
      continue;
    }
    // A second path is misused too, even after "--". A lone "-" has size 1, so it is taken as a
    // path.
    if (command.book || (options && argument.size() > 1 && argument[0] == '-'))
      return {CommandLine::Act::Misused, {}, std::string(argument)};
    command.book = std::string(argument);
  }
  return command;
}

std::string WhyNoBook(const book::BookLayout& layout) {
  g_autofree char* shown = g_filename_display_name(layout.folder.c_str());
  switch (layout.verdict) {
    case book::BookLayout::Verdict::Book: return {};
    case book::BookLayout::Verdict::NoSuchFolder: return messages::NoSuchBookFolder(shown);
    case book::BookLayout::Verdict::NoFileFolder: return messages::NoFileFolder(shown);
    case book::BookLayout::Verdict::PageOutsideFile: return messages::PageOutsideFile(shown);
  }
  return messages::NoSuchBookFolder(shown);
}

std::string WhyNoAnswer(const std::string& path, int seconds) {
  g_autofree char* shown = g_filename_display_name(path.c_str());
  return messages::MediumDoesNotAnswerForTheBook(shown, seconds);
}
