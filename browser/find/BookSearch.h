#pragma once
// The whole book's search as the find bar uses it: the book's text is read once, at the
// first search and never before, on a thread of its own (the walk waits on the disk and
// reads every page, so the window's thread never does), and kept in memory only, for the
// rest of the run. Nothing is written anywhere.

#include <functional>
#include <memory>
#include <string>

#include "BookText.h"

// One page or archive part of the book, in book order, as the reader would see it.
struct BookPage {
  std::string opens;  // the address that shows it
  std::string title;
  std::string text;  // its words as the reader reads them, blocks a line apart
};

// Reads the whole book, calling `each` for every page in book order; runs off the window's
// thread.
using BookPagesWalk = std::function<void(const std::function<void(BookPage)>& each)>;

class BookSearch {
 public:
  explicit BookSearch(BookPagesWalk walk);
  ~BookSearch();
  BookSearch(const BookSearch&) = delete;
  BookSearch& operator=(const BookSearch&) = delete;

  // `ready` is called on the calling thread's main loop once the book's text is there; at
  // once when it is. The first call starts reading it.
  void WhenReady(std::function<void(const BookText&)> ready);
  // The text, once read; null before.
  const BookText* Text() const;
  // The folding the window's thread searches the text with.
  SearchFolding& Folding() { return *folding_; }

 private:
  struct Reading;
  BookPagesWalk walk_;
  std::shared_ptr<Reading> reading_;
  std::unique_ptr<SearchFolding> folding_;
};
