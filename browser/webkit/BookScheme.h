#pragma once
// The book server behind WebKit's kitob-file scheme: every request the web view makes for
// the book is answered by the server on a worker thread (a book's file may keep whoever
// reads it waiting; the window's thread never does) and finished from the main loop.

#include <webkit/webkit.h>

#include <string>

#include "MediumWait.h"

class BookServer;

// Answers the kitob-file scheme of `context` from `server` from now on; the server must
// outlive every view of that context. The pages may play sounds and films from `mediaOrigin`
// (see MediaListener.h).
void InstallBookScheme(WebKitWebContext* context, BookServer& server, const std::string& mediaOrigin);
