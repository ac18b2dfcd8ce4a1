#pragma once
// The fonts a book's pages name, as the reader's system of their time had them: the "… Cyr"
// names of the Cyrillic editions of the common faces are those faces, and the book's own
// TrueType and OpenType fonts in its File folder (which the book's setup installed there) are
// used by their family names, for this run only. It is all the web process's font
// configuration, written into the run folder; nothing is installed for the user and nothing is
// written anywhere else.

#include <webkit/webkit.h>

#include <string>

// Writes the configuration into `runFolder` and points the web process at it; `bookFiles`, the
// book's File folder, may be empty. Call it before any thread starts, as it sets the
// environment.
void ConfigureBookFonts(const std::string& runFolder, const std::string& bookFiles);

// Lets the web process's sandbox read the configuration and the book's fonts.
void ShowBookFontsToTheSandbox(WebKitWebContext* context);
