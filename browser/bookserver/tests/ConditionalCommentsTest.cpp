// The old engine's conditional comments, as the platform's web control read them.

#include <gtest/gtest.h>

#include "ConditionalComments.h"

namespace {

struct Condition {
  const char* condition;
  bool holds;
};

// The engine counts as version 7, so "lte IE 7" holds and "gt IE 7" does not. The features mso and
// vml are absent: comparisons with them are false and their negations true. A condition that
// cannot be read to its end, such as "lt IE", "IE &" or an unclosed bracket, is false, as is an
// empty one.
TEST(ConditionalComments, ConditionsHoldAsForTheOldEngineAtVersion7) {
  const Condition kConditions[] = {
      {"IE", true},
      {"IE 7", true},
      {"IE 7.0", true},
      {"IE 6", false},
      {"IE 5.5", false},
      {"gte IE 6", true},
      {"gte IE 7", true},
      {"gte IE 8", false},
      {"lt IE 8", true},
      {"lt IE 7", false},
      {"lte IE 7", true},
      {"lte IE 6", false},
      {"gt IE 6", true},
      {"gt IE 7", false},
      {"gt IE 5.5", true},
      {"!IE", false},
      {"! IE", false},
      {"!(IE 6)", true},
      {"(gt IE 5)&(lt IE 8)", true},
      {"(IE 6)|(IE 7)", true},
      {"(IE 5)|(IE 6)", false},
      {"IE 6 | IE 7", true},
      {"gte mso 9", false},
      {"!mso", true},
      {"gte vml 1", false},
      {"!vml", true},
      {"true", true},
      {"false", false},
      {"lt IE", false},
      {"IE &", false},
      {"(IE", false},
      {"", false},
  };
  for (const Condition& c : kConditions)
    EXPECT_EQ(ConditionHolds(c.condition), c.holds) << "[if " << c.condition << "]";
}

// The page as written and what must be left of it. They are compared whole, so a leftover piece of
// a marker fails the test.
struct Page {
  const char* name;
  const char* written;
  const char* shown;
};

void PrintTo(const Page& page, std::ostream* out) { *out << page.name; }

// A branch that holds loses just its markers, and one that does not goes with its content. In the
// row giving "13", the middle branch is for version 6 and is dropped, and the markers match in
// either letter case. In the vector picture row the shape goes and the image stays, since vml is
// absent. A comment with a space before the bracket is an ordinary one, and a condition without an
// end is left as it is, so the rest of the page is not lost.
const Page kPages[] = {
    {"HiddenBranchForTheEngine", "a<!--[if IE]><link href=ie.css><![endif]-->b", "a<link href=ie.css>b"},
    {"HiddenBranchForAnotherVersion", "a<!--[if lt IE 7]><p>old</p><![endif]-->b", "ab"},
    {"RevealedBranchForOtherEngines", "a<![if !IE]><p>other</p><![endif]>b", "ab"},
    {"RevealedBranchForTheEngine", "a<![if gte IE 6]><p>six up</p><![endif]>b", "a<p>six up</p>b"},
    {"ValidRevealedForm", "a<!--[if !IE]><!--><p>other</p><!--<![endif]-->b", "ab"},
    {"ValidRevealedFormThatHolds", "a<!--[if IE 7]><!--><p>seven</p><!--<![endif]-->b", "a<p>seven</p>b"},
    {"LetterCaseAndSeveral", "<!--[IF ie]>1<![ENDIF]--><!--[if IE 6]>2<![endif]--><![if IE]>3<![endif]>", "13"},
    {"WordsVectorPictureFallsBackToItsImage",
     "<!--[if gte vml 1]><v:shape/><![endif]--><![if !vml]><img src=p.gif><![endif]>", "<img src=p.gif>"},
    {"OrdinaryCommentsStay", "a<!-- [if IE] is not a condition --><!--x-->b",
     "a<!-- [if IE] is not a condition --><!--x-->b"},
    {"UnclosedConditionStays", "a<!--[if IE]><p>never closed", "a<!--[if IE]><p>never closed"},
};

class Pages : public testing::TestWithParam<Page> {};

TEST_P(Pages, ShowTheEnginesBranch) { EXPECT_EQ(ApplyConditionalComments(GetParam().written), GetParam().shown); }

// Each row runs as a separate test under its own name, so a new form of comment needs just another
// row in kPages.
INSTANTIATE_TEST_SUITE_P(ConditionalComments, Pages, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<Page>& info) { return info.param.name; });

}  // namespace
