#pragma once
// The book has one window, the viewer's, and its own dialogs: what a page would open beside it
// is refused before anything opens.

#include <webkit/webkit.h>

// File and colour choosers are refused (the page gets nothing), the context menu keeps only
// what stays in the book (no new window, no download, no inspector), a long <select> opens as
// a list of our own (OptionList.h), and the window the view is put in gets StopInspectorKeys.
void RefuseForeignWindows(WebKitWebView* view);

// The toolkit's interactive inspector, which its key bindings would open on `window` (two
// windows that edit the program as it runs), stays closed.
void StopInspectorKeys(GtkWindow* window);
