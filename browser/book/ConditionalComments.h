#pragma once
// The old engine's conditional comments, as the platform's web control
// (that engine at version 7) read a page: "<!--[if IE]> … <![endif]-->" and
// "<![if !IE]> … <![endif]>" keep what lies between them where the
// condition holds for that engine and lose it where it does not, so a page
// shows the branch its maker wrote for the reader's engine, not the one for
// others. The comparisons ("lt", "lte", "gt", "gte", a version), "!", "&",
// "|" and parentheses are read as that engine read them. VML is taken as
// absent (the web view draws none), so a picture's fallback for engines
// without it shows; so are Office and every other feature.

#include <string>
#include <string_view>
#include <vector>

// A piece of the page that stays: where it starts in what stays and in the page, and its size.
struct KeptText {
  size_t shown;
  size_t page;
  size_t size;
};

// `page` with its conditional comments applied; a page without any comes back as it is.
// With `kept`, what goes leaves its line breaks behind, so that a line of what stays is the
// line it was on in the page, and `kept` tells where each piece that stays was (the book's
// check reports lines and columns).
std::string ApplyConditionalComments(std::string_view page, std::vector<KeptText>* kept = nullptr);

// Whether `condition` (what stands between "[if " and "]") holds for the old engine.
bool ConditionHolds(std::string_view condition);
