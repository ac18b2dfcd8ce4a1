#pragma once
// Opening a file of the book with the desktop's own program for its type, as the platform's
// web control offered for the documents it did not show itself.

#include <gtk/gtk.h>

#include <functional>
#include <string>

// Starts the desktop's default program for the type of `file` on the file where it lies
// (through the desktop portal where the desktop has one): nothing is copied. `failed` hears,
// on the window's thread, why no program could be started, unless `cancellable` was
// cancelled first.
void OpenWithDesktopProgram(const std::string& file, GtkWidget* from, GCancellable* cancellable,
                            std::function<void(const std::string& why)> failed);
