#pragma once
// The name a book goes by on the desktop, so that two books open at once are told apart.

#include <functional>
#include <string>

#include "BookLayout.h"

namespace book {

// The book's folder's own name, for showing (UTF-8): what the book goes by until its title is
// read, and for good when it has none.
std::string FolderTitle(const BookLayout& layout);

// The start page's <title>, its spaces run together, or FolderTitle when the page has none or
// cannot be read; UTF-8, cut to a length a title bar shows. It reads the book: never call it
// on the window's thread.
std::string BookTitle(const BookLayout& layout);

// BookTitle, read on a worker thread and handed to `read` on the main loop. A medium that never
// answers leaves `read` uncalled.
void ReadBookTitle(const BookLayout& layout, std::function<void(const std::string&)> read);

}  // namespace book
