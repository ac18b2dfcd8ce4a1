#pragma once
// The publisher's check of a whole book: everything a reader of it would meet in the viewer,
// found by following the book the way the viewer does, with the viewer's own rules.

#include <string>

#include "Finding.h"

// `folder` is the book's folder (the one holding File) or its File folder. Reads only.
Report CheckBook(const std::string& folder);
