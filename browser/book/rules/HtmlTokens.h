#pragma once
// A page's markup told from its text as a browser's HTML tokenizer tells them, without
// building a tree: its tags with their attributes as written, its text, its comments, and what
// <script>, <style>, <textarea>, <title>, <xmp>, <noscript> and the like hold up to their own
// end tag, which is text too. It forgives what browsers forgive: unquoted values, a ">" in a
// quoted one, tags in any case, a tag or comment the page never closes. The viewer points a
// page's references elsewhere by it, and the book's walk reads pages by it, so both find the
// same references in the same places.
//
// A page may be read piece by piece, in as little memory as its longest tag takes. The page
// is taken as ASCII-compatible (a page in UTF-16 is converted before); lines and columns count
// UTF-8 characters.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A line and column as a publisher's editor shows them: a line ends at a line feed, a carriage
// return, or both together; a column counts characters, a tab as one.
struct TextPosition {
  int line = 1;    // from 1
  int column = 1;  // from 1

  // Where the end of `text` stands, when its start stands here.
  TextPosition After(std::string_view text) const;
  bool operator==(const TextPosition&) const = default;
};

// How many lines end in `text`, as TextPosition counts them, without the columns: fast enough
// for a whole web archive.
int LineEndsIn(std::string_view text);

// Counts lines and columns through a text told piece after piece.
class LineCounter {
 public:
  explicit LineCounter(TextPosition start = {}) : now_(start) {}
  void Count(std::string_view text);
  TextPosition Now() const { return now_; }

 private:
  TextPosition now_;
  bool afterReturn_ = false;  // a line feed right after a carriage return ends no second line
};

// Where each offset of a whole text stands; asked in order, so the text is counted once.
class TextPositions {
 public:
  explicit TextPositions(std::string_view text) : text_(text) {}
  // `offset` at or after the one asked before.
  TextPosition At(size_t offset);

 private:
  std::string_view text_;
  size_t at_ = 0;
  LineCounter counter_;
};

struct HtmlAttribute {
  std::string_view name;   // as written
  std::string_view value;  // as written, its quotes left out and its character references kept
  size_t valueStart = 0;   // where the value starts in the page (the name, when it has none)
  TextPosition position;   // of the value's first character (of the name, when it has no value)
};

struct HtmlTag {
  std::string name;  // in lower case
  bool endTag = false;
  size_t start = 0;  // the "<", in the page
  size_t end = 0;    // one past the ">" (where the page ends, for a tag it never closes)
  TextPosition position;
  std::vector<HtmlAttribute> attributes;

  // The first attribute of that name, as browsers take it; null when there is none.
  const HtmlAttribute* Find(std::string_view name) const;
};

enum class HtmlText {
  Text,     // the page's text, its character references kept
  Content,  // what an element that holds text up to its end tag holds (a script, a style sheet)
  Comment,  // a comment, a doctype or a processing instruction, with its markers
};

// What is told lives only as long as the call.
class HtmlTokenReader {
 public:
  virtual ~HtmlTokenReader() = default;
  virtual void Tag(const HtmlTag& tag) = 0;
  // A run of the page starting at `start`; a long one may come in several. Content is told
  // with the element it belongs to still open (the last start tag told).
  virtual void Text(HtmlText kind, std::string_view text, size_t start, TextPosition position) = 0;
};

class HtmlTokenizer {
 public:
  explicit HtmlTokenizer(HtmlTokenReader& reader) : reader_(reader) {}
  // The page's next piece: what it completes is told.
  void Read(std::string_view piece);
  // The page ends with `piece`: the rest is told.
  void End(std::string_view piece = {});

 private:
  enum class Mode { Text, Comment, Content, Plaintext };
  static constexpr size_t kNoMarkup = size_t(-1);

  void Run(std::string_view text, bool last);
  size_t Step(size_t at);
  size_t Markup(size_t open, size_t text);
  size_t Tag(size_t open, size_t nameStart, bool endTag);
  void Tell(HtmlText kind, size_t start, size_t end);
  TextPosition At(size_t offset);

  HtmlTokenReader& reader_;
  HtmlTag tag_;
  Mode mode_ = Mode::Text;
  std::string open_;  // the element whose content is being read
  std::string held_;  // what could not be told yet
  size_t start_ = 0;  // where `held_`, or the piece being read, starts in the page
  std::string_view text_;
  bool last_ = false;
  bool waiting_ = false;
  size_t counted_ = 0;  // in the page: how far `counter_` has counted
  LineCounter counter_;
};

// Tells `reader` of each token of a whole `page` in order.
void ReadHtmlTokens(std::string_view page, HtmlTokenReader& reader);
