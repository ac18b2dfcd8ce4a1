#pragma once
// The program's first look at its book, made before any window exists: a medium that does not
// answer (a pulled network share, a dying CD drive) must leave the reader neither without a
// window and a word nor with a program that no signal ends.

#include <chrono>
#include <optional>
#include <string>

#include "BookLayout.h"

namespace book {

// FindBook(path), looked for on a thread that nothing waits to end; nothing when the medium
// has not answered within `deadline`. A look its medium holds for good is left to it, and the
// program ends without it.
std::optional<BookLayout> FindBookWithin(const std::string& path, std::chrono::milliseconds deadline);

}  // namespace book
