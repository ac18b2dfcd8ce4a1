#pragma once
// The one place the viewer's web view is put together; the program, its
// on-screen tests and the benchmark all show the book through it.

#include <webkit/webkit.h>

class BookServer;
class MediaListener;

// A web view with a context of its own that `server` serves the book on, an
// ephemeral network session (so nothing lands on disk), and pages drawn
// without GL. The caller owns the (sunk) reference.
WebKitWebView* NewBookWebView(BookServer& server, const MediaListener& media);
