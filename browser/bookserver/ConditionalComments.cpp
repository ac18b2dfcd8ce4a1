/*
 * Replaces each complete conditional block of a page by its content or by nothing.
 * ApplyConditionalComments looks for "<!", has Opening and Closing measure the block there, and
 * asks ConditionHolds about its condition. The Condition class reads that text by recursive
 * descent, with one position shared by its methods. So "a<!--[if lt IE 7]>b<![endif]-->c" becomes
 * "ac", because 7 is not less than 7.
 */
#include "ConditionalComments.h"

#include <glib.h>

#include <cstdlib>
#include <optional>

namespace {

constexpr double kEngineVersion = 7;

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return at <= text.size() && text.size() - at >= prefix.size() &&
         g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

// A recursive reading of one condition; nothing where it is not well formed.
class Condition {
 public:
  // Only a view is kept, so the text has to outlive the object. An object is good for one Read, as
  // the position is not set back.
  explicit Condition(std::string_view text) : text_(text) {}

  std::optional<bool> Read() {
    std::optional<bool> value = Either();
    Blanks();
    // Anything left over makes the whole condition malformed: "IE 7 x" gives no value, though "IE
    // 7" by itself is true.
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // Either calls Both, and Both calls Single, so "&" binds tighter than "|": "true | true & false"
  // is true, where reading from left to right would give false.
  std::optional<bool> Either() {
    std::optional<bool> value = Both();
    while (value && Take('|')) {
      // The right side is read even when the left one has settled the result, since the position
      // must move past it.
      std::optional<bool> other = Both();
      if (!other) return std::nullopt;
      value = *value || *other;
    }
    return value;
  }

  std::optional<bool> Both() {
    std::optional<bool> value = Single();
    while (value && Take('&')) {
      std::optional<bool> other = Single();
      if (!other) return std::nullopt;
      value = *value && *other;
    }
    return value;
  }

  std::optional<bool> Single() {
    // "!" applies to the next single term or parenthesis only: "!(IE 6)" turns 7 == 6, false, into
    // true.
    if (Take('!')) {
      std::optional<bool> value = Single();
      return value ? std::optional<bool>(!*value) : std::nullopt;
    }
    if (Take('(')) {
      std::optional<bool> value = Either();
      return value && Take(')') ? value : std::nullopt;
    }
    return Comparison();
  }

  // [lt|lte|gt|gte] feature [version], or true, or false.
  std::optional<bool> Comparison() {
    std::string word = Word();
    std::string op;
    if (word == "lt" || word == "lte" || word == "gt" || word == "gte") {
      op = word;
      word = Word();
    }
    if (word.empty()) return std::nullopt;
    if (op.empty() && (word == "true" || word == "false")) return word == "true";
    // The number is read before the name is judged. "mso 9" is thus used up whole and is false,
    // and does not leave a "9" behind that would make the condition malformed.
    std::optional<double> version = Version();
    if (word != "ie") return false;  // Office, VML, Windows editions: none of them here
    // "IE" with no version holds, but "lt IE" has nothing to compare with and does not.
    if (!version) return op.empty();
    if (op == "lt") return kEngineVersion < *version;
    if (op == "lte") return kEngineVersion <= *version;
    if (op == "gt") return kEngineVersion > *version;
    if (op == "gte") return kEngineVersion >= *version;
    return kEngineVersion == *version;
  }

  void Blanks() {
    while (at_ < text_.size() && g_ascii_isspace(text_[at_])) ++at_;
  }

  // Blanks are skipped even when the character is not there, which does no harm as the other
  // readers skip them too.
  bool Take(char c) {
    Blanks();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  std::string Word() {
    Blanks();
    std::string word;
    while (at_ < text_.size() && g_ascii_isalpha(text_[at_])) word += g_ascii_tolower(text_[at_++]);
    return word;
  }

  std::optional<double> Version() {
    Blanks();
    size_t start = at_;
    while (at_ < text_.size() && (g_ascii_isdigit(text_[at_]) || text_[at_] == '.')) ++at_;
    if (at_ == start) return std::nullopt;
    // g_ascii_strtod expects a point whatever the locale, so "5.5" is not cut to 5 where a comma
    // is usual. The copy gives it the closing NUL that a view lacks.
    return g_ascii_strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
  }

  std::string_view text_;
  size_t at_ = 0;
};

// One conditional block as it stands in the page: where it starts and ends,
// and what lies between its markers.
struct Block {
  size_t start = 0;
  size_t end = 0;
  size_t contentStart = 0;
  size_t contentEnd = 0;
  std::string_view condition;
};

// The opening marker at `at`: "<!--[if …]>" (maybe followed by "<!-->", which
// makes it a comment of its own for other engines) or "<![if …]>".
std::optional<Block> Opening(std::string_view page, size_t at) {
  // `ifAt` is the place of the "[". It is at least 2 when a marker is found, so 0 can stand for
  // none.
  size_t ifAt = StartsWithNoCase(page, at, "<!--[if") ? at + 4 : StartsWithNoCase(page, at, "<![if") ? at + 2 : 0;
  if (!ifAt || ifAt + 4 > page.size() || !g_ascii_isspace(page[ifAt + 3])) return std::nullopt;
  size_t close = page.find("]>", ifAt);
  if (close == std::string_view::npos) return std::nullopt;
  Block block;
  block.start = at;
  block.condition = page.substr(ifAt + 4, close - ifAt - 4);
  block.contentStart = close + 2;
  if (page.compare(block.contentStart, 5, "<!-->") == 0) block.contentStart += 5;
  return block;
}

// Its closing marker: "<![endif]-->", "<!--<![endif]-->" or "<![endif]>".
bool Closing(std::string_view page, Block& block) {
  size_t endif = block.contentStart;
  // The first end marker after the content closes the block, so blocks do not nest.
  while ((endif = page.find("<![", endif)) != std::string_view::npos && !StartsWithNoCase(page, endif, "<![endif]"))
    ++endif;
  if (endif == std::string_view::npos) return false;
  // The "<!--" of the longer end marker is cut from the content, but only where it lies wholly
  // within it. 9 below is the length of "<![endif]".
  block.contentEnd = endif >= block.contentStart + 4 && page.compare(endif - 4, 4, "<!--") == 0 ? endif - 4 : endif;
  block.end = endif + 9;
  if (page.compare(block.end, 3, "-->") == 0)
    block.end += 3;
  else if (page.compare(block.end, 1, ">") == 0)
    block.end += 1;
  return true;
}

}  // namespace

// A malformed condition counts as false, so its block's content is dropped.
bool ConditionHolds(std::string_view condition) { return Condition(condition).Read().value_or(false); }

std::string ApplyConditionalComments(std::string_view page) {
  std::string out;
  size_t copied = 0;
  for (size_t at = page.find("<!"); at != std::string_view::npos; at = page.find("<!", at + 1)) {
    std::optional<Block> block = Opening(page, at);
    // Without a proper opening or an end marker nothing is cut, and the text stays in the page as
    // written.
    if (!block || !Closing(page, *block)) continue;
    out.append(page, copied, block->start - copied);
    if (ConditionHolds(block->condition))
      out.append(page, block->contentStart, block->contentEnd - block->contentStart);
    copied = block->end;
    // The loop adds one, so the next search starts right at the block's end. Content that was kept
    // is not searched again.
    at = block->end - 1;
  }
  if (copied == 0) return std::string(page);
  out.append(page, copied);
  return out;
}
