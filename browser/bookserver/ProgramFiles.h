#pragma once
// Which of a book's files are programs or scripts, which the viewer never starts.

#include <string>

// Whether `file` is a program or a script (by the type the desktop itself would take it for):
// such a file of a book is never started, whatever program the desktop has for its type.
bool IsAProgram(const std::string& file);
