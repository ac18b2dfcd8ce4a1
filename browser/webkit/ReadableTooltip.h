#pragma once
// A page's title attribute becomes the web view's tooltip; one of megabytes, laid out as the
// tooltip shows, would hold the window's thread for good. The tooltip shows its ShownText.

#include <gtk/gtk.h>

void KeepTooltipsReadable(GtkWidget* view);
