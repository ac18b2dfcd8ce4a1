/*
 * Collects the spans of tags and style sheet text as the tokenizer reports them to a reader.
 */
#include "PageMarkup.h"

#include "HtmlTokens.h"

namespace {

class Spans : public HtmlTokenReader {
 public:
  explicit Spans(std::vector<MarkupSpan>& markup) : markup_(markup) {}

  void Tag(const HtmlTag& tag) override {
    markup_.push_back({tag.start, tag.end});
    // Each tag sets this anew, so text counts only directly after a <style> start tag.
    inStyle_ = !tag.endTag && tag.name == "style";
  }

  void Text(HtmlText kind, std::string_view text, size_t start, TextPosition) override {
    if (kind == HtmlText::Content && inStyle_) markup_.push_back({start, start + text.size()});
  }

 private:
  std::vector<MarkupSpan>& markup_;
  bool inStyle_ = false;
};

}  // namespace

std::vector<MarkupSpan> PageMarkup(std::string_view page) {
  std::vector<MarkupSpan> markup;
  Spans spans(markup);
  // Spans must come in ascending order: Rewrite() only steps forward through them.
  ReadHtmlTokens(page, spans);
  return markup;
}
