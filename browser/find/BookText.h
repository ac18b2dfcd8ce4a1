#pragma once
// The whole book's text as the search reads it: every page and archive part in book order,
// each as the reader sees it and in its folded form (SearchFolding), one string each, so
// that a keystroke's search is one scan of the folded text. Nothing maps each folded byte
// back: the folding is started again from the nearest checkpoint (every 128 bytes or so, at a
// word's start) when a match is shown.
//
// The text as written is kept only where its folded form cannot give it back cheaply: most of
// a Latin page folds to itself but for its capitals and apostrophes, so there the piece
// between two checkpoints keeps just those few differences from its folded form, and the
// text in Latin letters is held about once, not twice.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SearchFolding.h"

// A match as the reader is shown it: the words around it, and the match itself, as written.
struct Snippet {
  std::string before, match, after;
};

// A page that matches: its index in book order, how many times, and its first few matches.
struct PageHits {
  std::size_t page;
  std::size_t count;
  std::vector<Snippet> snippets;
};

class BookText {
 public:
  // Adds the next page in book order: what opens it, its title and its text (UTF-8).
  void Add(std::string opens, std::string title, std::string_view text, SearchFolding& folding);

  // What was set aside for more pages is given back, once the last is added.
  void ShrinkToFit();

  std::size_t Pages() const { return pages_.size(); }
  const std::string& Opens(std::size_t page) const { return pages_[page].opens; }
  const std::string& Title(std::size_t page) const { return pages_[page].title; }
  std::string Text(std::size_t page) const;

  // Every page that matches `query`, in book order, with up to `snippets` matches of each.
  std::vector<PageHits> Find(std::string_view query, SearchFolding& folding, std::size_t snippets = 3) const;

  // The text's own size, and what this holds for it, in bytes.
  std::size_t TextBytes() const { return textBytes_; }
  std::size_t HeldBytes() const;

 private:
  // Where a chunk (the text from one checkpoint to the next) starts, from its page's start.
  struct Checkpoint {
    std::uint32_t folded;
    std::uint32_t written;  // in written_; with kEdits, what is there are edits of the folded chunk
  };
  static constexpr std::uint32_t kEdits = 0x80000000u;
  struct Page {
    std::string opens, title;
    std::size_t written, writtenEnd;
    std::size_t folded, foldedEnd;
    std::size_t checkpoints, checkpointsEnd;
  };
  std::size_t PageAt(std::size_t folded) const;
  // The chunk's text as written, appended to `out`.
  void AppendChunk(const Page& page, std::size_t chunk, std::string& out) const;
  // The page's text that the folded bytes [begin, end) came from, with some around it.
  Snippet SnippetOf(const Page& page, std::size_t begin, std::size_t end, SearchFolding& folding) const;

  std::string written_;  // each chunk as written, or how it differs from its folded form
  std::string folded_;   // each page's folded text and a NUL, which no query holds
  std::vector<Page> pages_;
  std::vector<Checkpoint> checkpoints_;
  std::size_t textBytes_ = 0;
};
