#pragma once
// What the reader asked for on the command line: kitob [--help | --version | BOOK].

#include <optional>
#include <string>

#include "BookLayout.h"

struct CommandLine {
  enum class Act { ShowBook, Help, Version, Misused } act = Act::ShowBook;
  // ShowBook: the book the reader named; none for the book beside the executable.
  std::optional<book::BookLayout> book;
  std::string misused;  // Misused: the argument the program cannot read, as given
};

// The arguments after the program's name. "--" ends the options, so that a book may be named
// "--help".
CommandLine ReadCommandLine(int count, const char* const* arguments);

// For a book that is none, what the reader is told (UTF-8); "" for a book.
std::string WhyNoBook(const book::BookLayout& layout);
