#pragma once
// What a page hands the viewer's own widgets to show is cut to what a reader can read: a label
// or tooltip laid out from megabytes of text would hold the window's thread for seconds.

#include <string>

// `utf8` itself when it is short, else its first part (at most a couple of thousand
// characters and a few dozen lines) followed by "…".
std::string ShownText(const char* utf8);
