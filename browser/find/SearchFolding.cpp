#include "SearchFolding.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace {

// Every way the books and the readers' keyboards write the mark of oʻ and gʻ, and the
// separating sign after it (ʼ): the modifier letters, the typographic quotes and the ASCII
// apostrophe and grave accent.
bool IsApostrophe(UChar32 c) {
  return c == 0x27 || c == 0x60 || c == 0x2BB || c == 0x2BC || c == 0x2018 || c == 0x2019;
}

void AppendUtf8(std::string& out, UChar32 c) {
  char bytes[U8_MAX_LENGTH];
  int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, c);
  out.append(bytes, length);
}

// One character folded: case folded fully, apostrophes made one, what is never seen dropped.
void AppendFolded(std::string& out, UChar32 c) {
  if (c < 0x80) {
    out += c == '`' ? '\'' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    return;
  }
  if (IsApostrophe(c)) {
    out += '\'';
    return;
  }
  if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return;
  UChar source[U16_MAX_LENGTH];
  int32_t sourceLength = 0;
  U16_APPEND_UNSAFE(source, sourceLength, c);
  UChar folded[8];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = u_strFoldCase(folded, 8, source, sourceLength, U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) {
    AppendUtf8(out, c);
    return;
  }
  for (int32_t i = 0; i < length;) {
    UChar32 f;
    U16_NEXT(folded, i, length, f);
    if (IsApostrophe(f))
      out += '\'';
    else
      AppendUtf8(out, f);
  }
}

bool IsCyrillic(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  return c >= 0x400 && uscript_getScript(c, &status) == USCRIPT_CYRILLIC;
}

bool IsMark(UChar32 c) { return U_GET_GC_MASK(c) & U_GC_M_MASK; }

bool IsWordLetter(UChar32 c) { return u_isalnum(c) || IsMark(c) || IsApostrophe(c); }

}  // namespace

// Cyrillic words written in Latin by ICU's transliteration, each word once: a book repeats
// its words, and the transliteration is the folding's costly part.
struct SearchFolding::Cyrillic {
  // A word in Latin, with where each of its letters (a base letter with its marks) ends there.
  struct Word {
    std::string latin;
    std::vector<std::size_t> letterEnds;  // empty: the letters cannot be told apart
  };

  Cyrillic() {
    UErrorCode status = U_ZERO_ERROR;
    latin.reset(icu::Transliterator::createInstance("uz_Cyrl-uz_Latn", UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !latin)
      throw std::runtime_error(std::string("ICU has no uz_Cyrl-uz_Latn transliteration: ") + u_errorName(status));
  }

  std::string Latin(const std::u16string& text) {
    icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
    latin->transliterate(s);
    std::string out;
    for (int32_t i = 0; i < s.length();) {
      UChar32 c = s.char32At(i);
      i += U16_LENGTH(c);
      AppendFolded(out, c);
    }
    return out;
  }

  const std::string& LatinCached(const std::u16string& text) {
    auto found = pieces.find(text);
    if (found != pieces.end()) return found->second;
    return pieces.emplace(text, Latin(text)).first->second;
  }

  // The word's Latin, and where each letter's part of it ends. A letter's part is what it
  // adds after the letter before it (the rules look one letter back); the parts are trusted
  // only when together they make the whole word's transliteration.
  const Word& Of(const std::u16string& word, const std::vector<std::size_t>& letterStarts) {
    auto found = words.find(word);
    if (found != words.end()) return found->second;
    if (words.size() >= kMostWords) words.clear();
    Word result{Latin(word), {}};
    std::string joined;
    std::u16string before;
    for (std::size_t i = 0; i < letterStarts.size(); ++i) {
      std::size_t end = i + 1 < letterStarts.size() ? letterStarts[i + 1] : word.size();
      std::u16string letter = word.substr(letterStarts[i], end - letterStarts[i]);
      const std::string& alone = LatinCached(before);
      std::string both = LatinCached(before + letter);
      if (both.compare(0, alone.size(), alone) != 0) {
        joined.clear();
        break;
      }
      joined += both.substr(alone.size());
      result.letterEnds.push_back(joined.size());
      before = std::move(letter);
    }
    if (joined != result.latin) result.letterEnds.clear();
    return words.emplace(word, std::move(result)).first->second;
  }

  static constexpr std::size_t kMostWords = 200000;
  std::unique_ptr<icu::Transliterator> latin;
  std::unordered_map<std::u16string, Word> words;
  std::unordered_map<std::u16string, std::string> pieces;  // one letter, or two in a row
};

SearchFolding::SearchFolding() : cyrillic_(std::make_unique<Cyrillic>()) {}
SearchFolding::~SearchFolding() = default;

void SearchFolding::Fold(std::string_view text, std::string& folded, std::vector<FoldedPiece>* pieces) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  const std::size_t base = folded.size();
  int32_t i = 0;
  std::u16string word;
  std::vector<std::size_t> letterStarts;   // in `word`
  std::vector<std::size_t> letterOrigins;  // in `text`
  while (i < length) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) c = 0xFFFD;
    if (!IsCyrillic(c)) {
      const std::size_t at = folded.size();
      AppendFolded(folded, c);
      if (pieces) pieces->push_back({std::size_t(start), std::size_t(i), at - base, folded.size() - base});
      continue;
    }
    // A Cyrillic word: its letters (each with its marks) case folded, then transliterated.
    word.clear();
    letterStarts.clear();
    letterOrigins.clear();
    int32_t end = start;
    for (int32_t next = start; next < length;) {
      const int32_t at = next;
      UChar32 d;
      U8_NEXT(bytes, next, length, d);
      const bool mark = d >= 0 && IsMark(d) && !letterStarts.empty();
      if (d < 0 || (!IsCyrillic(d) && !mark)) break;
      if (!mark) {
        letterStarts.push_back(word.size());
        letterOrigins.push_back(at);
      }
      UChar source[U16_MAX_LENGTH];
      int32_t sourceLength = 0;
      U16_APPEND_UNSAFE(source, sourceLength, d);
      UChar lower[8];
      UErrorCode status = U_ZERO_ERROR;
      int32_t lowerLength = u_strFoldCase(lower, 8, source, sourceLength, U_FOLD_CASE_DEFAULT, &status);
      if (U_FAILURE(status))
        word.append(source, source + sourceLength);
      else
        word.append(lower, lower + lowerLength);
      end = next;
    }
    const Cyrillic::Word& latin = cyrillic_->Of(word, letterStarts);
    const std::size_t at = folded.size() - base;
    folded += latin.latin;
    if (!pieces) {
      i = end;
      continue;
    }
    if (latin.letterEnds.empty()) {
      pieces->push_back({std::size_t(start), std::size_t(end), at, at + latin.latin.size()});
    } else {
      std::size_t from = at;
      for (std::size_t k = 0; k < letterOrigins.size(); ++k) {
        const std::size_t originalEnd = k + 1 < letterOrigins.size() ? letterOrigins[k + 1] : std::size_t(end);
        pieces->push_back({letterOrigins[k], originalEnd, from, at + latin.letterEnds[k]});
        from = at + latin.letterEnds[k];
      }
    }
    i = end;
  }
}

std::vector<std::string> SearchFolding::QueryForms(std::string_view query) {
  std::vector<std::string> forms;
  std::string own;
  Fold(query, own);
  if (own.empty()) return forms;
  forms.push_back(own);
  // The same query after a consonant and after a vowel inside a word, with that letter's own
  // Latin taken off again.
  for (std::string_view letter : {"\xD0\xB1" /* б */, "\xD0\xB0" /* а */}) {
    std::string before, after;
    Fold(letter, before);
    Fold(std::string(letter) + std::string(query), after);
    if (after.compare(0, before.size(), before) != 0) continue;
    after.erase(0, before.size());
    if (!after.empty() && std::find(forms.begin(), forms.end(), after) == forms.end()) forms.push_back(after);
  }
  return forms;
}

std::size_t SearchFolding::WordStartBefore(std::string_view text, std::size_t offset) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  auto i = static_cast<int32_t>(std::min(offset, text.size()));
  U8_SET_CP_START(bytes, 0, i);
  while (i > 0) {
    int32_t before = i;
    UChar32 c;
    U8_PREV(bytes, 0, before, c);
    if (c < 0 || !IsWordLetter(c)) break;
    i = before;
  }
  return std::size_t(i);
}
