#pragma once
// What a reader's machine needs to play the book's media.

#include <string>

// The Debian package that holds what plays `mimeType`, with the codecs it stands for.
std::string MediaDecoder(const std::string& mimeType);
