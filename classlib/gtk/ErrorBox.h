#pragma once
#include <gtk/gtk.h>

#include <string>

namespace vcl::gtk {

// A modal box with an error icon, the text and one OK button; returns once it is dismissed.
void RunErrorBox(const std::string& caption, const std::string& text, GtkWindow* owner);

}  // namespace vcl::gtk
