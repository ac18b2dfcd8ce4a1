#pragma once
// What GMime would build for a MIME message, told from its lines before the message is parsed:
// how deep its multiparts nest, for GMime parses any depth in a time that grows with the square
// of it, and how many parts, header lines and parameters it would make objects for, for each
// costs it far more memory than the line it is read from.

#include <gmime/gmime.h>

#include <cstddef>

struct MessageShape {
  size_t depth = 0;        // how deep multiparts nest (a multipart of plain parts is one level)
  size_t parts = 0;        // the message, its parts and the messages within them
  size_t headers = 0;      // header lines, a folded one counted once
  size_t parameters = 0;   // the ";" in header lines: an upper bound of the parameters
  size_t headerBytes = 0;  // which GMime keeps as written, unfolded and decoded
};

// The shape of the message `stream` holds, from its start. Reading stops as soon as
// multiparts nest deeper than `deepest`.
MessageShape ShapeOf(GMimeStream* stream, size_t deepest);
