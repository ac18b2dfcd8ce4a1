#pragma once
// A web archive is read and indexed once, on its first request, which is the reader's click
// on a link to it: a large one keeps the reader waiting for its index before its page can
// even be asked for. The reader's pointer rests on the link before the click, so the archive
// a link leads to is opened then, off the window's thread, and the click finds it ready.

#include <webkit/webkit.h>

#include "BookServer.h"

void OpenArchivesAhead(WebKitWebView* view, BookServer& server);
