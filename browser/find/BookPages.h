#pragma once
// The book's pages for the whole book's search, in book order, each as the viewer shows it:
// found by the book's own walk (the rules the server answers by), decoded by the viewer's
// charset rules, the old engine's conditional comments applied, archive parts read by the
// archive reader, and only the text a reader sees kept (PageText).

#include <string>

#include "BookSearch.h"

// `book` holds `files`, its File folder; both absolute.
BookPagesWalk BookPagesOf(std::string book, std::string files);
