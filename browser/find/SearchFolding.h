#pragma once
// The one form in which the search compares text, as an Uzbek reader expects: letter case
// folded (full Unicode case folding), every way of writing the apostrophe letters' mark the
// same, and Cyrillic written in Latin by ICU's Uzbek transliteration, so that a word matches
// whichever script and apostrophe the book and the reader use. A Russian text goes the same
// way as an Uzbek one, so a Cyrillic query finds it as typed.
//
// The book's text and the reader's query go through the same folding, and a match is a plain
// byte match of the folded query in the folded text. The folding works word by word (a word's
// letters only ever see their own word), so it can start again at any word's start: that is
// how a match is traced back to the text it came from without keeping a map of every byte.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where a piece of folded text came from: the text's bytes [original, originalEnd) became the
// folded bytes [folded, foldedEnd) (an ignorable character becomes nothing).
struct FoldedPiece {
  std::size_t original, originalEnd;
  std::size_t folded, foldedEnd;
};

class SearchFolding {
 public:
  SearchFolding();
  ~SearchFolding();
  SearchFolding(const SearchFolding&) = delete;
  SearchFolding& operator=(const SearchFolding&) = delete;

  // Appends the folded form of the UTF-8 `text` to `folded`; with `pieces`, also where each
  // piece of it came from, offsets counted from the start of `text` and of `folded`.
  // Malformed UTF-8 is folded as U+FFFD.
  void Fold(std::string_view text, std::string& folded, std::vector<FoldedPiece>* pieces = nullptr);

  // The folded forms a query is looked for in: its own and, when how its first letter is
  // written in Latin depends on the letter before it (Cyrillic е is "ye" at a word's start and
  // after a vowel, "e" after a consonant), the form it takes inside a word too, since a query
  // may be a part of a word. Empty for a query with nothing to look for.
  std::vector<std::string> QueryForms(std::string_view query);

  // The offset of the start of the word at or before `offset` in `text`, where folding may
  // start again.
  static std::size_t WordStartBefore(std::string_view text, std::size_t offset);

 private:
  struct Cyrillic;
  std::unique_ptr<Cyrillic> cyrillic_;
};
