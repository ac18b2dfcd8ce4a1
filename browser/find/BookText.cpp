#include "BookText.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>

#include "FoldedMatches.h"

namespace {

constexpr std::size_t kChunk = 128;       // folded again, at most, to show one match
constexpr std::size_t kAround = 60;       // bytes of text shown on each side of a match
constexpr std::size_t kMostEdited = 255;  // a chunk's bytes, written or folded, that its edits can count

std::size_t CodePointStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && U8_IS_TRAIL(static_cast<uint8_t>(text[at]))) --at;
  return at;
}

std::size_t CodePointEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && U8_IS_TRAIL(static_cast<uint8_t>(text[at]))) ++at;
  return at;
}

// How a chunk's text is made again from its folded form, written as edits: each is three
// bytes (how many folded bytes before it stay as they are, how many it replaces, how many
// written bytes stand there instead) and those written bytes; or, with kCapitals in the third,
// no bytes: the folded letters stand there in capitals. A capital letter, or a word in
// capitals, costs three bytes; a chunk whose edits would cost as much as its own text (a
// Cyrillic one: every letter differs) is kept as written instead.
constexpr uint8_t kCapitals = 0x80;

bool IsCapitalsOf(std::string_view written, std::string_view folded) {
  if (written.size() != folded.size()) return false;
  for (std::size_t i = 0; i < written.size(); ++i)
    if (folded[i] < 'a' || folded[i] > 'z' || written[i] != folded[i] - 'a' + 'A') return false;
  return true;
}

void CapitalsOf(std::string_view folded, std::string& out) {
  for (char c : folded) out += static_cast<char>(c - 'a' + 'A');
}

class ChunkEdits {
 public:
  ChunkEdits(std::string& edits, std::size_t budget) : edits_(edits), start_(edits.size()), budget_(budget) {}

  // The text's next bytes, `written`, and what they fold to; false once the edits cost too
  // much, with nothing left of them.
  bool Next(std::string_view written, std::string_view folded) {
    if (written == folded) {
      same_ += folded.size();
      return true;
    }
    // An edit's count of written bytes stays below kCapitals, so that it is never read as one
    // in capitals.
    const bool capitals = IsCapitalsOf(written, folded);
    if (!capitals && written.size() >= kCapitals) return GiveUp();
    const bool joins = same_ == 0 && last_ != std::string::npos && capitals == lastCapitals_ &&
                       (capitals ? static_cast<uint8_t>(edits_[last_ + 1]) + folded.size()
                                 : static_cast<uint8_t>(edits_[last_ + 2]) + written.size()) < kCapitals;
    if (joins) {
      edits_[last_ + 1] = static_cast<char>(static_cast<uint8_t>(edits_[last_ + 1]) + folded.size());
      edits_[last_ + 2] = static_cast<char>(static_cast<uint8_t>(edits_[last_ + 2]) + (capitals ? 0 : written.size()));
    } else {
      last_ = edits_.size();
      lastCapitals_ = capitals;
      edits_ += static_cast<char>(same_);
      edits_ += static_cast<char>(folded.size());
      edits_ += static_cast<char>(capitals ? kCapitals : written.size());
      same_ = 0;
    }
    if (!capitals) edits_ += written;
    return edits_.size() - start_ < budget_ || GiveUp();
  }

 private:
  std::string& edits_;
  const std::size_t start_, budget_;
  std::size_t same_ = 0;
  std::size_t last_ = std::string::npos;
  bool lastCapitals_ = false;

  bool GiveUp() {
    edits_.resize(start_);
    return false;
  }
};

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

// Edits of a chunk in ASCII, which folds byte for byte.
bool AsciiEdits(std::string_view text, std::string_view folded, std::string& edits) {
  ChunkEdits chunk(edits, text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t same = at;
    while (same < text.size() && text[same] == folded[same]) ++same;
    if (same == text.size()) return true;
    if (!chunk.Next(text.substr(at, same - at), folded.substr(at, same - at)) ||
        !chunk.Next(text.substr(same, 1), folded.substr(same, 1)))
      return false;
    at = same + 1;
  }
  return true;
}

bool PieceEdits(std::string_view text, std::string_view folded, const std::vector<FoldedPiece>& pieces,
                std::string& edits) {
  ChunkEdits chunk(edits, text.size());
  for (const FoldedPiece& piece : pieces)
    if (!chunk.Next(text.substr(piece.original, piece.originalEnd - piece.original),
                    folded.substr(piece.folded, piece.foldedEnd - piece.folded)))
      return false;
  return true;
}

}  // namespace

void BookText::Add(std::string opens, std::string title, std::string_view text, SearchFolding& folding) {
  Page page{std::move(opens), std::move(title), written_.size(), 0, folded_.size(), 0, checkpoints_.size(), 0};
  std::vector<FoldedPiece> pieces;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.size();
    if (at + kChunk < end) {
      end = SearchFolding::WordStartBefore(text, at + kChunk);
      if (end <= at) end = CodePointEnd(text, at + kChunk);
    }
    const std::string_view chunk = text.substr(at, end - at);
    const std::size_t foldedAt = folded_.size(), writtenAt = written_.size();
    const bool ascii = IsAscii(chunk);
    pieces.clear();
    folding.Fold(chunk, folded_, ascii ? nullptr : &pieces);
    const std::string_view folded = std::string_view(folded_).substr(foldedAt);
    const bool edits = chunk.size() <= kMostEdited && folded.size() <= kMostEdited &&
                       (ascii ? AsciiEdits(chunk, folded, written_) : PieceEdits(chunk, folded, pieces, written_));
    if (!edits) written_ += chunk;
    checkpoints_.push_back(
        {std::uint32_t(foldedAt - page.folded), std::uint32_t(writtenAt - page.written) | (edits ? kEdits : 0)});
    at = end;
  }
  textBytes_ += text.size();
  page.writtenEnd = written_.size();
  page.foldedEnd = folded_.size();
  page.checkpointsEnd = checkpoints_.size();
  folded_ += '\0';
  pages_.push_back(std::move(page));
}

void BookText::ShrinkToFit() {
  written_.shrink_to_fit();
  folded_.shrink_to_fit();
  pages_.shrink_to_fit();
  checkpoints_.shrink_to_fit();
}

std::string BookText::Text(std::size_t page) const {
  const Page& p = pages_[page];
  std::string text;
  for (std::size_t chunk = p.checkpoints; chunk < p.checkpointsEnd; ++chunk) AppendChunk(p, chunk, text);
  return text;
}

void BookText::AppendChunk(const Page& page, std::size_t chunk, std::string& out) const {
  const Checkpoint& at = checkpoints_[chunk];
  const bool last = chunk + 1 == page.checkpointsEnd;
  const std::size_t writtenBegin = page.written + (at.written & ~kEdits);
  const std::size_t writtenEnd = last ? page.writtenEnd : page.written + (checkpoints_[chunk + 1].written & ~kEdits);
  const std::string_view written(written_.data() + writtenBegin, writtenEnd - writtenBegin);
  if (!(at.written & kEdits)) {
    out += written;
    return;
  }
  const std::size_t foldedBegin = page.folded + at.folded;
  const std::size_t foldedEnd = last ? page.foldedEnd : page.folded + checkpoints_[chunk + 1].folded;
  const std::string_view folded(folded_.data() + foldedBegin, foldedEnd - foldedBegin);
  std::size_t from = 0;
  for (std::size_t edit = 0; edit < written.size();) {
    const auto same = static_cast<uint8_t>(written[edit]), replaced = static_cast<uint8_t>(written[edit + 1]),
               instead = static_cast<uint8_t>(written[edit + 2]);
    out += folded.substr(from, same);
    if (instead == kCapitals) {
      CapitalsOf(folded.substr(from + same, replaced), out);
      edit += 3;
    } else {
      out += written.substr(edit + 3, instead);
      edit += 3 + instead;
    }
    from += same + replaced;
  }
  out += folded.substr(from);
}

std::size_t BookText::HeldBytes() const {
  std::size_t held = written_.capacity() + folded_.capacity() + checkpoints_.capacity() * sizeof(Checkpoint) +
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
  const std::size_t from = begin - page.folded, to = end - page.folded;
  const auto first = checkpoints_.begin() + page.checkpoints, last = checkpoints_.begin() + page.checkpointsEnd;
  const std::size_t matchChunk =
      std::size_t(
          std::upper_bound(first, last, from, [](std::size_t at, const Checkpoint& c) { return at < c.folded; }) -
          checkpoints_.begin()) -
      1;
  // The text as written around the match, chunk by chunk: enough before it for the words
  // shown there, then the match's chunks folded again until its end, then enough after it.
  std::size_t chunk = matchChunk;
  std::string text;
  while (chunk > page.checkpoints && text.size() < kAround) {
    std::string before;
    AppendChunk(page, --chunk, before);
    text.insert(0, before);
  }
  const bool fromPageStart = chunk == page.checkpoints;
  std::size_t originalBegin = std::string::npos, originalEnd = std::string::npos;
  std::string folded;
  std::vector<FoldedPiece> pieces;
  for (chunk = matchChunk; chunk < page.checkpointsEnd && originalEnd == std::string::npos; ++chunk) {
    const std::size_t chunkStart = text.size();
    AppendChunk(page, chunk, text);
    folded.clear();
    pieces.clear();
    folding.Fold(std::string_view(text).substr(chunkStart), folded, &pieces);
    const std::size_t chunkFolded = checkpoints_[chunk].folded;
    for (const FoldedPiece& piece : pieces) {
      const std::size_t pieceBegin = chunkFolded + piece.folded, pieceEnd = chunkFolded + piece.foldedEnd;
      if (originalBegin == std::string::npos && pieceEnd > from) originalBegin = chunkStart + piece.original;
      if (pieceEnd >= to && pieceBegin < to) {
        originalEnd = chunkStart + piece.originalEnd;
        break;
      }
    }
  }
  originalEnd = std::min(originalEnd, text.size());
  originalBegin = std::min(originalBegin, originalEnd);
  for (; chunk < page.checkpointsEnd && text.size() - originalEnd < kAround; ++chunk) AppendChunk(page, chunk, text);
  const bool toPageEnd = chunk == page.checkpointsEnd;
  // Some words on each side, cut at a space where there is one.
  std::size_t shownBegin = CodePointStart(text, originalBegin > kAround ? originalBegin - kAround : 0);
  if (shownBegin > 0 || !fromPageStart) {
    const std::size_t space = text.find(' ', shownBegin);
    if (space < originalBegin) shownBegin = space + 1;
  }
  std::size_t shownEnd = CodePointEnd(text, std::min(text.size(), originalEnd + kAround));
  if (shownEnd < text.size() || !toPageEnd) {
    const std::size_t space = text.rfind(' ', shownEnd);
    if (space != std::string::npos && space > originalEnd) shownEnd = space;
  }
  return {text.substr(shownBegin, originalBegin - shownBegin), text.substr(originalBegin, originalEnd - originalBegin),
          text.substr(originalEnd, shownEnd - originalEnd)};
}
