#pragma once
// Where a page's markup is, as the book's HTML tokenizer (HtmlTokens.h) tells it from the
// page's text: its tags with their attributes, and the style sheets of its <style> elements. Text, comments, and what
// <script>, <textarea>, <title>, <xmp>, <plaintext> and the like hold are not markup: a lesson
// that shows markup as text, or a script's strings, are the page's words and stay as written.

#include <cstddef>
#include <string_view>
#include <vector>

struct MarkupSpan {
  size_t start;
  size_t end;  // one past it

  bool operator==(const MarkupSpan&) const = default;
};

// The page's markup, in order.
std::vector<MarkupSpan> PageMarkup(std::string_view page);
