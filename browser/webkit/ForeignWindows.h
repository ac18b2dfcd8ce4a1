#pragma once
// The book has one window, the viewer's, and its own dialogs: what a page would open beside it
// is refused before anything opens.

#include <webkit/webkit.h>

// File and colour choosers are refused (the page gets nothing), the context menu keeps only
// what stays in the book (no new window, no download, no inspector), a long <select> opens as
// a list of our own (OptionList.h), the unseen text view the view reads keys with gets
// KeepTextPopupsClosed, and the window the view is put in gets StopToolkitKeys.
void RefuseForeignWindows(WebKitWebView* view);

// What the toolkit's key bindings would open on `window` stays closed: its interactive
// inspector (two windows that edit the program as it runs) and its Unicode entry, which would
// take the reader's next keys as a character's code.
void StopToolkitKeys(GtkWindow* window);

// A text widget of the toolkit's opens its emoji chooser on Ctrl+. and Ctrl+; and its own menu
// on Shift+F10 and the menu key, each a popup that takes the pointer from the window: `text`
// opens neither, and leaves the keys to whoever takes them next.
void KeepTextPopupsClosed(GtkWidget* text);
