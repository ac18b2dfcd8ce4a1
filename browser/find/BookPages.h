#pragma once
// The book's pages for the whole book's search, in book order, each as the viewer shows it:
// found by the book room's walk (the rules the server answers by), which reads each page's
// words and title as the reader sees them.

#include <string>

#include "BookSearch.h"

// `files` is the book's File folder, absolute, as spelt on disk.
BookPagesWalk BookPagesOf(std::string files);
