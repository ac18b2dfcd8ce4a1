// The URLs a style sheet names, as the server rebases and points them and the check follows
// them.
#include <gtest/gtest.h>

#include "PageReferences.h"

namespace {

// The text is only a view, so rows must be built from literals or other text that outlives the
// tests.
struct Css {
  const char* name;
  std::string_view text;
  std::vector<std::pair<std::string, bool>> named;  // each URL, and whether it is imported
};

void PrintTo(const Css& c, std::ostream* out) { *out << c.name; }

class CssNames : public testing::TestWithParam<Css> {};

// The whole list is compared, so the URLs must also come in the order they stand in the sheet.
TEST_P(CssNames, EveryUrlAndWhetherItIsImported) {
  std::vector<std::pair<std::string, bool>> named;
  // The offsets are in bytes, end is one past the last, and quotes and blanks around the URL are
  // left out: in a{background:url(p.gif)} they are 17 and 22.
  for (const book::CssReference& found : book::FindCssReferences(GetParam().text))
    named.emplace_back(std::string(GetParam().text.substr(found.start, found.end - found.start)), found.import);
  EXPECT_EQ(named, GetParam().named);
}

// A blank is allowed inside quotes, but ends an unquoted URL so that nothing at all is named, not
// even its first word. An import is told by the whole word in any letter case, so @IMPORT counts
// and @importance does not.
INSTANTIATE_TEST_SUITE_P(
    StyleSheets, CssNames,
    testing::Values(Css{"Unquoted", "a{background:url(p.gif)}", {{"p.gif", false}}},
                    Css{"QuotedWithBlanks", "a{background:URL( \"my p.gif\" )}", {{"my p.gif", false}}},
                    Css{"Several",
                        "a{background:url('a.png'),url(b.png)} b{cursor:url(c.cur)}",
                        {{"a.png", false}, {"b.png", false}, {"c.cur", false}}},
                    Css{"ImportQuoted", "@import 's.css';", {{"s.css", true}}},
                    Css{"ImportByUrl", "@IMPORT url(\"s.css\") screen;", {{"s.css", true}}},
                    Css{"ImportByBareUrl", "@import url(s.css);", {{"s.css", true}}},
                    Css{"EmptyNamesNothing", "a{background:url()} b{background:url('')}", {}},
                    Css{"UnclosedNamesNothing", "a{background:url(\"p.gif", {}},
                    Css{"UnquotedStopsAtABlank", "a{background:url(p q.gif)}", {}},
                    Css{"WordsThatOnlyLookLikeIt", "a{content:'url'} @importance \"x\"", {}}),
    [](const testing::TestParamInfo<Css>& info) { return info.param.name; });

struct Attribute {
  const char* element;
  const char* attribute;
  std::optional<book::ReferenceUse> use;  // none: it holds no reference
};

TEST(ReferenceAttributes, AnElementsAttributeIsFoundWithWhatItIsFor) {
  using Use = book::ReferenceUse;
  // The element matters as much as the attribute: src is a frame in iframe, a resource in img,
  // media in bgsound and no reference in div.
  const Attribute kRows[] = {
      {"a", "href", Use::Link},           {"area", "href", Use::Link},         {"iframe", "src", Use::Frame},
      {"img", "src", Use::Resource},      {"td", "background", Use::Resource}, {"object", "data", Use::Media},
      {"img", "dynsrc", Use::ScriptOnly}, {"bgsound", "src", Use::Media},      {"link", "href", Use::Resource},
      {"p", "title", std::nullopt},       {"div", "src", std::nullopt},        {"a", "src", std::nullopt},
  };
  for (const Attribute& row : kRows) {
    const book::ReferenceAttribute* found = book::FindReferenceAttribute(row.element, row.attribute);
    // A null result means no reference; it becomes an empty optional so that one comparison serves
    // both kinds of row.
    EXPECT_EQ(found ? std::optional(found->use) : std::nullopt, row.use) << row.element << " " << row.attribute;
  }
}

}  // namespace
