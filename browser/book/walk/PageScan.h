#pragma once
// The references a page or a style sheet writes, each with its line and column, as the web
// view will meet them: in the attributes and CSS forms of the book's table (PageReferences.h),
// found by the book's HTML tokenizer (HtmlTokens.h), the one the viewer points references by.
// No tree of the page is built, so a page takes little more memory than its own text.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HtmlTokens.h"
#include "OldPlayers.h"
#include "PageReferences.h"

struct WrittenReference {
  using Use = book::ReferenceUse;
  Use use = Use::Resource;
  std::string value;  // as written, in UTF-8
  int line = 0;       // in the page's own text, from 1
  int column = 0;     // in characters of its line, from 1
  std::string where;        // the element and attribute: "img src"
  bool styleSheet = false;  // <link rel=stylesheet> and @import: read for its own references
  bool icon = false;        // <link rel=icon>: the viewer shows no page's icon anywhere
  // A <link> of a kind the view never fetches: a word processor's list of the files it saved
  // with the page, its theme. It names its part for the program that made it.
  bool namedOnly = false;
  // What the book's media script takes the element for: an old engine's player, which the view's
  // own plays, or a Flash animation, for which our box stands.
  book::OldPlayer player = book::OldPlayer::None;
};

struct PageScan {
  std::vector<WrittenReference> references;
  std::string base;  // the <base href>, "" when there is none
  // What a link's "#fragment" can scroll to: each element's id, each <a>'s name.
  std::vector<std::string> anchors;
  // The words of the page's body as a reader reads them, in UTF-8: its text, without its
  // scripts' and style sheets', a line break between blocks and blanks run together.
  std::string text;
  std::string title;  // the first <title>'s words, blanks run together; "" when it has none
};

// `bytes` decoded from `encoding` (a name iconv knows) as the web view decodes them, with the
// old engine's conditional comments applied as the viewer applies them. What no reader's view
// loads is left out: what <noscript> offers where scripts do not run, a <template>'s content,
// what a <textarea> holds as its text.
PageScan ScanHtml(std::string_view bytes, const std::string& encoding);

// A page longer than the viewer reads whole (PageReading.h), read piece by piece as the view
// reads it, in as little memory as its longest tag takes; the viewer applies no conditional
// comments to such a page. With `found`, each reference is told to it as it is found and the
// rest is left out; without it, the page's anchors, base and title are kept, and with `words`
// its words too.
class PageStream {
 public:
  PageStream(const std::string& encoding, bool words, std::function<void(WrittenReference&&)> found);
  ~PageStream();
  void Read(std::string_view bytes);
  PageScan End();

 private:
  struct Reading;
  PageScan scan_;
  std::unique_ptr<Reading> reading_;
};
// References of a style sheet whose text starts at `start`.
std::vector<WrittenReference> ScanCss(std::string_view text, TextPosition start = {});
