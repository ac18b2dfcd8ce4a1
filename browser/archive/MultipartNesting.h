#pragma once
// How deep the multiparts of a MIME message nest, told from its delimiter
// lines before the message is parsed: GMime parses any depth, in a time that
// grows with the square of it.

#include <gmime/gmime.h>

#include <cstddef>

// Whether multiparts nest more than `depth` levels deep in the message
// `stream` holds, from its start (a multipart of plain parts is one level).
// Reading stops as soon as they do.
bool NestsDeeperThan(GMimeStream* stream, size_t depth);
