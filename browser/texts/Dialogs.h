#pragma once
// What the program's own windows say: the buttons of a page's script dialogs, the commands of
// the page's context menu, the errors the program stops with before it shows a book, and its
// answers on the command line.

#include <string>

namespace messages {

std::string DialogOk();
std::string DialogCancel();
std::string DialogStopPage();

// The context menu's commands that keep the reader in the book.
enum class MenuCommand {
  Back,
  Forward,
  Stop,
  Reload,
  OpenLink,
  CopyLinkAddress,
  CopyImage,
  CopyImageAddress,
  CopyVideoAddress,
  CopyAudioAddress,
  Copy,
  Cut,
  Paste,
  PasteAsPlainText,
  Delete,
  SelectAll,
  Play,
  Pause,
  Mute,
  ShowMediaControls,
  Loop,
  InputMethods,
  InsertEmoji,
  InsertUnicode,
};
std::string MenuLabel(MenuCommand command);

// The class library's `detail` of why no display could be opened, beneath a sentence of
// ours. Plain ASCII: with no display there is only stderr, in whatever locale the shell has.
std::string NoDisplay(const std::string& detail);

// A path the reader gave names no book: nothing is there, the folder holds no File, or the file
// lies in no File. `shown` is the path for showing (UTF-8). Plain ASCII besides, as NoDisplay,
// for they go to stderr as well as to the error box.
std::string NoSuchBookFolder(const std::string& shown);
std::string NoFileFolder(const std::string& shown);
std::string PageOutsideFile(const std::string& shown);
// The medium of the book at `shown` did not answer the program's first look within `seconds`.
std::string MediumDoesNotAnswerForTheBook(const std::string& shown, int seconds);

// `kitob --help`, `kitob --version`, and what a command line the program cannot read gets.
std::string Usage();
std::string Version(const std::string& version);
std::string Misused(const std::string& argument);

}  // namespace messages
