#pragma once
// Which of a book's files are programs or scripts, which the viewer never starts.

#include <gio/gio.h>

#include <functional>
#include <string>

// Whether `file` is a program or a script (by the type the desktop itself would take it for):
// such a file of a book is never started, whatever program the desktop has for its type.
// The type may be read from the file's first bytes, so this may wait for the disk.
bool IsAProgram(const std::string& file);

// The same, looked at on GIO's worker threads: `answer` hears it on the calling thread's main
// context, unless `cancellable` was cancelled first.
void LookWhetherAProgram(const std::string& file, GCancellable* cancellable, std::function<void(bool)> answer);
