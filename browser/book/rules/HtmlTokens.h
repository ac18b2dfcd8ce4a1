#pragma once
// A page's markup told from its text as a browser's HTML tokenizer tells them, without
// building a tree: its tags with their attributes as written, its text, its comments, and what
// <script>, <style>, <textarea>, <title>, <xmp>, <noscript> and the like hold up to their own
// end tag, which is text too. It forgives what browsers forgive: unquoted values, a ">" in a
// quoted one, tags in any case, a tag or comment the page never closes. The viewer points a
// page's references elsewhere by it, and the book's walk reads pages by it, so both find the
// same references in the same places.
//
// The page is taken as ASCII-compatible (a page in UTF-16 is converted before).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct HtmlAttribute {
  std::string_view name;   // as written
  std::string_view value;  // as written, its quotes left out and its character references kept
  size_t valueStart = 0;   // where the value starts in the page (the name's end when it has none)
};

struct HtmlTag {
  std::string name;  // in lower case
  bool endTag = false;
  size_t start = 0;  // the "<"
  size_t end = 0;    // one past the ">" (the page's end for a tag it never closes)
  std::vector<HtmlAttribute> attributes;

  // The first attribute of that name, as browsers take it; null when there is none.
  const HtmlAttribute* Find(std::string_view name) const;
};

enum class HtmlText {
  Text,     // the page's text, its character references kept
  Content,  // what an element that holds text up to its end tag holds (a script, a style sheet)
  Comment,  // a comment, a doctype or a processing instruction, with its markers
};

class HtmlTokenReader {
 public:
  virtual ~HtmlTokenReader() = default;
  virtual void Tag(const HtmlTag& tag) = 0;
  // A run of the page; `text` is page.substr(start, text.size()). Content runs are told with
  // the element they belong to still open (the last start tag told).
  virtual void Text(HtmlText kind, std::string_view text, size_t start) = 0;
};

// Tells `reader` of each token of `page` in order.
void ReadHtmlTokens(std::string_view page, HtmlTokenReader& reader);

// A line and column as a publisher's editor shows them: a line ends at a line feed, a carriage
// return, or both together; a column counts UTF-8 characters, a tab as one.
struct TextPosition {
  int line = 1;    // from 1
  int column = 1;  // from 1

  // Where the end of `text` stands, when its start stands here.
  TextPosition After(std::string_view text) const;
  bool operator==(const TextPosition&) const = default;
};

// Where each offset of a text stands; asked in order, so the text is counted once.
class TextPositions {
 public:
  explicit TextPositions(std::string_view text) : text_(text) {}
  // `offset` at or after the one asked before.
  TextPosition At(size_t offset);

 private:
  std::string_view text_;
  size_t at_ = 0;
  TextPosition position_;
};
