#pragma once
// The publisher's check of a whole book: everything a reader of it would meet in the viewer,
// found by following the book the way the viewer does, with the viewer's own rules.

#include <string>

#include "Finding.h"

// `path` is the book's folder (the one holding File), its File folder or a page in File, as
// the viewer takes them (BookLayout). Reads only.
Report CheckBook(const std::string& path);
