#pragma once
// The book's pages for the whole book's search, in book order, each as the viewer shows it:
// found by the book room's walk (the rules the server answers by), decoded by the viewer's
// charset rules, the old engine's conditional comments applied, archive parts read by the
// archive reader, and only the text a reader sees kept (PageText).

#include <string>

#include "BookSearch.h"

// `files` is the book's File folder, absolute, as spelt on disk.
BookPagesWalk BookPagesOf(std::string files);
