#pragma once
// What the reader asked for on the command line: kitob [--help | --version | BOOK].

#include <optional>
#include <string>

#include "BookLayout.h"

struct CommandLine {
  enum class Act { ShowBook, Help, Version, Misused } act = Act::ShowBook;
  // ShowBook: the path the reader named the book by, as given; none for the book beside the
  // executable. Nothing is looked at here: the book's medium may not answer.
  std::optional<std::string> book;
  std::string misused;  // Misused: the argument the program cannot read, as given
};

// The arguments after the program's name. "--" ends the options, so that a book may be named
// "--help".
CommandLine ReadCommandLine(int count, const char* const* arguments);

// For a book that is none, what the reader is told (UTF-8); "" for a book.
std::string WhyNoBook(const book::BookLayout& layout);

// What the reader is told when the medium of the book at `path` did not answer the first look
// within `seconds` (UTF-8).
std::string WhyNoAnswer(const std::string& path, int seconds);
