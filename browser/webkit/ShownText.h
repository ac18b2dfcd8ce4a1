#pragma once
// What a page hands the viewer's own widgets or the engine's to show is cut to what a reader
// can read: a label, tooltip or list row laid out from megabytes of text would hold the
// window's thread for seconds.

#include <string>

// `utf8` itself when it is short, else its first part (at most a couple of thousand
// characters and a few dozen lines) followed by "…".
std::string ShownText(const char* utf8);

// The same for one row of a list, which shows a line: at most a couple of hundred characters
// of its first line.
std::string ShownLine(const char* utf8);
