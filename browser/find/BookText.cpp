#include "BookText.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>

#include "FoldedMatches.h"

namespace {

constexpr std::size_t kChunk = 128;              // folded again, at most, to show one match
constexpr std::size_t kAround = 60;              // bytes of text shown on each side of a match

std::size_t CodePointStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && U8_IS_TRAIL(static_cast<uint8_t>(text[at]))) --at;
  return at;
}

std::size_t CodePointEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && U8_IS_TRAIL(static_cast<uint8_t>(text[at]))) ++at;
  return at;
}

}  // namespace

void BookText::Add(std::string opens, std::string title, std::string_view text, SearchFolding& folding) {
  Page page{std::move(opens), std::move(title), original_.size(), 0, folded_.size(), 0, checkpoints_.size(), 0};
  original_ += text;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.size();
    if (at + kChunk < end) {
      end = SearchFolding::WordStartBefore(text, at + kChunk);
      if (end <= at) end = CodePointEnd(text, at + kChunk);
    }
    checkpoints_.push_back({std::uint32_t(at), std::uint32_t(folded_.size() - page.folded)});
    folding.Fold(text.substr(at, end - at), folded_);
    at = end;
  }
  page.originalEnd = original_.size();
  page.foldedEnd = folded_.size();
  page.checkpointsEnd = checkpoints_.size();
  folded_ += '\0';
  pages_.push_back(std::move(page));
}

void BookText::ShrinkToFit() {
  original_.shrink_to_fit();
  folded_.shrink_to_fit();
  pages_.shrink_to_fit();
  checkpoints_.shrink_to_fit();
}

std::string_view BookText::Text(std::size_t page) const {
  const Page& p = pages_[page];
  return std::string_view(original_).substr(p.original, p.originalEnd - p.original);
}

std::size_t BookText::HeldBytes() const {
  std::size_t held = original_.capacity() + folded_.capacity() + checkpoints_.capacity() * sizeof(Checkpoint) +
                     pages_.capacity() * sizeof(Page);
  for (const Page& page : pages_) held += page.opens.capacity() + page.title.capacity();
  return held;
}

std::size_t BookText::PageAt(std::size_t folded) const {
  auto after = std::upper_bound(pages_.begin(), pages_.end(), folded,
                                [](std::size_t at, const Page& page) { return at < page.folded; });
  return std::size_t(after - pages_.begin()) - 1;
}

std::vector<PageHits> BookText::Find(std::string_view query, SearchFolding& folding, std::size_t snippets) const {
  std::vector<PageHits> hits;
  const std::vector<std::string> forms = folding.QueryForms(query);
  if (forms.empty() || pages_.empty()) return hits;
  const std::vector<FoldedMatch> found = MatchesOf(folded_, forms);
  std::size_t page = pages_.size();
  for (const auto& [begin, end] : found) {
    if (page == pages_.size() || begin >= pages_[page].foldedEnd) {
      page = PageAt(begin);
      hits.push_back({page, 0, {}});
    }
    PageHits& hit = hits.back();
    if (hit.snippets.size() < snippets) hit.snippets.push_back(SnippetOf(pages_[page], begin, end, folding));
    ++hit.count;
  }
  return hits;
}

Snippet BookText::SnippetOf(const Page& page, std::size_t begin, std::size_t end, SearchFolding& folding) const {
  const std::string_view text = Text(std::size_t(&page - pages_.data()));
  const std::size_t from = begin - page.folded, to = end - page.folded;
  auto checkpoint =
      std::upper_bound(checkpoints_.begin() + page.checkpoints, checkpoints_.begin() + page.checkpointsEnd, from,
                       [](std::size_t at, const Checkpoint& c) { return at < c.folded; }) -
      1;
  // The text from that checkpoint folded again, chunk by chunk, until the match's end.
  std::size_t originalBegin = text.size(), originalEnd = text.size();
  std::string folded;
  std::vector<FoldedPiece> pieces;
  for (; checkpoint != checkpoints_.begin() + page.checkpointsEnd; ++checkpoint) {
    auto next = checkpoint + 1;
    const std::size_t chunkEnd = next == checkpoints_.begin() + page.checkpointsEnd ? text.size() : next->original;
    folded.clear();
    pieces.clear();
    folding.Fold(text.substr(checkpoint->original, chunkEnd - checkpoint->original), folded, &pieces);
    bool ended = false;
    for (const FoldedPiece& piece : pieces) {
      const std::size_t pieceBegin = checkpoint->folded + piece.folded, pieceEnd = checkpoint->folded + piece.foldedEnd;
      if (originalBegin == text.size() && pieceEnd > from) originalBegin = checkpoint->original + piece.original;
      if (pieceEnd >= to && pieceBegin < to) {
        originalEnd = checkpoint->original + piece.originalEnd;
        ended = true;
        break;
      }
    }
    if (ended) break;
  }
  originalBegin = std::min(originalBegin, originalEnd);
  // Some words on each side, cut at a space where there is one.
  std::size_t shownBegin = CodePointStart(text, originalBegin > kAround ? originalBegin - kAround : 0);
  if (shownBegin > 0) {
    const std::size_t space = text.find(' ', shownBegin);
    if (space < originalBegin) shownBegin = space + 1;
  }
  std::size_t shownEnd = CodePointEnd(text, std::min(text.size(), originalEnd + kAround));
  if (shownEnd < text.size()) {
    const std::size_t space = text.rfind(' ', shownEnd);
    if (space != std::string_view::npos && space > originalEnd) shownEnd = space;
  }
  return {std::string(text.substr(shownBegin, originalBegin - shownBegin)),
          std::string(text.substr(originalBegin, originalEnd - originalBegin)),
          std::string(text.substr(originalEnd, shownEnd - originalEnd))};
}
