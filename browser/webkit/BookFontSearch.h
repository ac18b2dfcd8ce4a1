#pragma once
// The look for a book's own font files runs on a thread of its own from the program's start,
// alongside the toolkit's, and its result is taken only when the web engine needs it: a medium
// that is slow or does not answer at all holds neither the start nor the window, and the book
// then shows with the system's fonts.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The font files (.ttf, .otf, .ttc in any case) in `folder` and the folders below it, among
// its first 20,000 entries; links are not followed and nothing but a regular file is taken, so
// that a pipe or a link out of the book is never read.
std::vector<std::string> FontFilesIn(const std::string& folder);

class BookFontSearch {
 public:
  using Look = std::function<std::vector<std::string>()>;

  // Starts `look` on a thread that nothing waits to end: one held by its medium for good is
  // left to it, and the program ends without it.
  explicit BookFontSearch(Look look);

  // What the look found, waiting for it until `deadline` at most. A look not done by then is
  // given up for good: this and every later call answers that nothing was found, so that the
  // web engine's processes all see the same fonts.
  const std::vector<std::string>& Found(std::chrono::milliseconds deadline);

 private:
  struct Result;
  std::shared_ptr<Result> result_;
  std::optional<std::vector<std::string>> taken_;
};
