#pragma once
// The web view with widgets of ours laid over it (the find bar): one widget for the window,
// which takes the keyboard as the view itself would, and which assistive technology reads as
// the view and what lies over it, not as a part of its own.

#include <gtk/gtk.h>

// A new (sunk) reference; `view` fills it, `over` lies on top.
GtkWidget* NewViewOverlay(GtkWidget* view, GtkWidget* over);
