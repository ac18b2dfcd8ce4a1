#pragma once
// What the program's own windows say: the buttons of a page's script dialogs, and the error
// the program stops with when there is no screen to show the book on.

#include <string>

namespace messages {

std::string DialogOk();
std::string DialogCancel();
std::string DialogStopPage();

// The class library's `detail` of why no display could be opened, beneath a sentence of
// ours. Plain ASCII: with no display there is only stderr, in whatever locale the shell has.
std::string NoDisplay(const std::string& detail);

}  // namespace messages
