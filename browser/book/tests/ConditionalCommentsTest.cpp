// The old engine's conditional comments, as the platform's web control read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ConditionalComments.h"

namespace {

// The text between "[if " and "]", and whether the branch behind it is shown.
struct Condition {
  const char* condition;
  bool holds;
};

TEST(ConditionalComments, ConditionsHoldAsForTheOldEngineAtVersion7) {
  // Versions compare as numbers against 7, so "gt IE 5.5" holds and "IE 7.0" equals "IE 7". Names
  // other than IE, such as mso and vml, are features the engine lacks: even "gte mso 9" is false,
  // and "!mso" is true. A condition that can't be read to its end is false as a whole, though its
  // beginning may hold: "IE &" and "(IE" fail where "IE" alone succeeds.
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
  // Writes the condition in its brackets into the message, so that the empty one can be seen too.
  for (const Condition& c : kConditions)
    EXPECT_EQ(ConditionHolds(c.condition), c.holds) << "[if " << c.condition << "]";
}

// The same shape serves the short samples and the long exports: a page as written and the exact
// text that must come out of it.
struct Page {
  const char* name;
  const char* written;
  const char* shown;
};

// Keeps whole pages out of the messages; the name is enough to find the row.
void PrintTo(const Page& page, std::ostream* out) { *out << page.name; }

// A condition comes hidden in a comment, "<!--[if ...]>" to "<![endif]-->", or revealed, "<![if
// ...]>" to "<![endif]>". When it holds only the markers go, otherwise what they enclose goes too.
// The valid revealed form has an extra "<!-->" and "<!--", which leave with the markers. A marker
// without its partner stays as text: in the last row the one closing pairs with the inner opening,
// so "<![if IE]>ab" is left with the outer opening still in it.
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
    {"ClosingThatClosesNothingStays", "a<![endif]>b", "a<![endif]>b"},
    {"InnerBlockNeverClosedLeavesTheOuterOne", "<![if IE]>a<![if IE]>b<![endif]>", "<![if IE]>ab"},
};

// The forms the word processor, its spreadsheet and its slide program of that time wrote when
// they saved a document as a web page, and what the old engine showed of each.
const Page kExports[] = {
    {"WordTextBoxKeepsItsPictureFallback",
     "<p><!--[if gte vml 1]><v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
     "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/><v:path gradientshapeok=\"t\" "
     "o:connecttype=\"rect\"/></v:shapetype><v:shape id=\"_x0000_s1026\" type=\"#_x0000_t202\" "
     "style='position:absolute;margin-left:0;margin-top:0;width:150pt;height:40pt;z-index:1' fillcolor=\"#0c0\">\n"
     " <v:textbox>\n  <![if !mso]>\n  <table cellpadding=0 cellspacing=0 width=\"100%\">\n   <tr>\n"
     "    <td><![endif]>\n    <div>\n    <p class=MsoNormal>Izoh</p>\n    </div>\n    <![if !mso]></td>\n"
     "   </tr>\n  </table>\n  <![endif]></v:textbox>\n</v:shape><![endif]--><![if !vml]><span "
     "style='mso-ignore:vglayout;position:absolute;z-index:1;width:204px;height:57px'><img width=204 height=57 "
     "src=\"bob1_files/image001.gif\" alt=\"Text Box: Izoh\" v:shapes=\"_x0000_s1026\"></span><![endif]></p>",
     "<p><span style='mso-ignore:vglayout;position:absolute;z-index:1;width:204px;height:57px'><img width=204 "
     "height=57 src=\"bob1_files/image001.gif\" alt=\"Text Box: Izoh\" v:shapes=\"_x0000_s1026\"></span></p>"},
    {"WordPictureShowsItsImage",
     "<!--[if gte vml 1]><v:shape id=\"_x0000_i1025\" type=\"#_x0000_t75\" style='width:100pt;height:80pt'>\n"
     " <v:imagedata src=\"bob1_files/image001.png\" o:title=\"rasm\"/>\n</v:shape><![endif]--><![if !vml]><img "
     "width=133 height=107 src=\"bob1_files/image002.jpg\" v:shapes=\"_x0000_i1025\"><![endif]>",
     "<img width=133 height=107 src=\"bob1_files/image002.jpg\" v:shapes=\"_x0000_i1025\">"},
    {"WordDocumentPropertiesAreDropped",
     "<head><!--[if gte mso 9]><xml>\n <o:DocumentProperties>\n  <o:Author>Muallif</o:Author>\n "
     "</o:DocumentProperties>\n</xml><![endif]--><title>Bob</title></head>",
     "<head><title>Bob</title></head>"},
    {"WordListBulletShows",
     "<p class=MsoNormal style='margin-left:36pt;text-indent:-18pt;mso-list:l0 level1 lfo1'><![if !supportLists]>"
     "<span style='font-family:Symbol'>\xB7<span style='font:7.0pt \"Times New Roman\"'>&nbsp;&nbsp; "
     "</span></span><![endif]>Birinchi</p>",
     "<p class=MsoNormal style='margin-left:36pt;text-indent:-18pt;mso-list:l0 level1 lfo1'><span "
     "style='font-family:Symbol'>\xB7<span style='font:7.0pt \"Times New Roman\"'>&nbsp;&nbsp; "
     "</span></span>Birinchi</p>"},
    {"LaterWordListBulletIsACommentOfItsOwn",
     "<p><!--[if !supportLists]--><span style='font-family:Symbol'>\xB7</span><!--[endif]-->Birinchi</p>"
     "<![if !vml]><img src=\"a.gif\"><![endif]>",
     "<p><!--[if !supportLists]--><span style='font-family:Symbol'>\xB7</span><!--[endif]-->Birinchi</p>"
     "<img src=\"a.gif\">"},
    {"WordEmptyParagraphKeepsItsSpace", "<p class=MsoNormal><![if !supportEmptyParas]>&nbsp;<![endif]><o:p></o:p></p>",
     "<p class=MsoNormal>&nbsp;<o:p></o:p></p>"},
    {"WordFieldCodesAreDropped",
     "<p><!--[if supportFields]><span style='mso-element:field-begin'></span> TOC \\o \"1-3\" <span "
     "style='mso-element:field-separator'></span><![endif]-->Mundarija<!--[if supportFields]><span "
     "style='mso-element:field-end'></span><![endif]--></p>",
     "<p>Mundarija</p>"},
    {"WordLineBreakIsDoubled",
     "a<br style='mso-special-character:line-break'>\n<![if !supportLineBreakNewLine]>\n<br "
     "style='mso-special-character:line-break'>\n<![endif]>b",
     "a<br style='mso-special-character:line-break'>\n\n<br style='mso-special-character:line-break'>\nb"},
    {"WordFootnoteShowsItsNumber",
     "<a style='mso-footnote-id:ftn1' href=\"#_ftn1\" name=\"_ftnref1\"><span class=MsoFootnoteReference>"
     "<![if !supportFootnotes]>[1]<![endif]></span></a>",
     "<a style='mso-footnote-id:ftn1' href=\"#_ftn1\" name=\"_ftnref1\"><span "
     "class=MsoFootnoteReference>[1]</span></a>"},
    {"WordCommentShowsItsAnchor",
     "<span class=MsoCommentReference><![if !supportAnnotations]><a class=msocomanchor id=\"_anchor_1\" "
     "href=\"#_msocom_1\" name=\"_msoanchor_1\">[A1]</a><![endif]><span style='mso-special-character:comment'>"
     "&nbsp;</span></span>",
     "<span class=MsoCommentReference><a class=msocomanchor id=\"_anchor_1\" href=\"#_msocom_1\" "
     "name=\"_msoanchor_1\">[A1]</a><span style='mso-special-character:comment'>&nbsp;</span></span>"},
    {"SpreadsheetHidesItsMisalignedColumnsRow",
     "<table><tr><td>1</td></tr><![if supportMisalignedColumns]>\n <tr height=0 style='display:none'>\n  <td "
     "width=64 style='width:48pt'></td>\n </tr>\n <![endif]></table><!--[if !excel]>&nbsp;&nbsp;<![endif]-->",
     "<table><tr><td>1</td></tr></table>&nbsp;&nbsp;"},
    {"SlideKeepsItsScriptAndLosesItsShapeDefaults",
     "<head><!--[if !ppt]><script src=script.js></script><![endif]--><!--[if gte mso 9]><xml>\n "
     "<o:shapedefaults v:ext=\"edit\" spidmax=\"2050\"/>\n</xml><![endif]--></head>",
     "<head><script src=script.js></script></head>"},
    {"SlideGroupWithATitleShowsItsPicture",
     "<div v:shape=\"_x0000_s1030\"><!--[if gte vml 1]><v:group id=\"_x0000_s1030\" "
     "style='position:absolute;width:720pt;height:540pt'><v:rect id=\"_x0000_s1031\" fillcolor=\"#fc0\"/><v:shape "
     "id=\"_x0000_s1032\" type=\"#_x0000_t202\"><v:textbox><![if !mso]><div "
     "class=T>Sarlavha</div><![endif]></v:textbox></v:shape></v:group><![endif]--><![if !vml]><img "
     "src=\"slide0001_image002.gif\" v:shapes=\"_x0000_s1030\"><![endif]></div>",
     "<div v:shape=\"_x0000_s1030\"><img src=\"slide0001_image002.gif\" v:shapes=\"_x0000_s1030\"></div>"},
    {"SlideKeepsWhatIsForBrowsersAndLosesWhatIsForItsProgram",
     "<body><![if !ppt]><p class=n>Bu taqdimot boshqa brauzer uchun</p><![endif]><![if ppt]><p>slayd</p>"
     "<![endif]></body>",
     "<body><p class=n>Bu taqdimot boshqa brauzer uchun</p></body>"},
};

// A fixture apart from Pages, so that the exports run only through the comparison below and not
// through the check of places.
class Exports : public testing::TestWithParam<Page> {};

// Blocks nest in these exports, so a dropped one must end at its own closing. In the text box row
// "gte vml 1" is false and encloses two "!mso" blocks that would hold by themselves; both go with
// it, and only the "!vml" picture is left. Ending at the first "<![endif]>" would spill half of a
// table into the page. "<!--[if !supportLists]-->" is a whole comment, closed before any content,
// and stays as it is.
TEST_P(Exports, ShowWhatTheOldEngineShowed) {
  EXPECT_EQ(ApplyConditionalComments(GetParam().written), GetParam().shown);
}

// The prefix is the same as for Pages below; the names of the tests still differ, because the
// fixture's name is part of them.
INSTANTIATE_TEST_SUITE_P(ConditionalComments, Exports, testing::ValuesIn(kExports),
                         [](const testing::TestParamInfo<Page>& info) { return info.param.name; });

class Pages : public testing::TestWithParam<Page> {};

// Called without a list of pieces, as for showing a page: dropped text then goes together with its
// line breaks.
TEST_P(Pages, ShowTheEnginesBranch) { EXPECT_EQ(ApplyConditionalComments(GetParam().written), GetParam().shown); }

// Gives the rows to both tests of this fixture, the one above and the check of places that
// follows.
INSTANTIATE_TEST_SUITE_P(ConditionalComments, Pages, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<Page>& info) { return info.param.name; });

// Takes its text by value, since the erasing changes it and the caller still needs its own.
std::string WithoutLineBreaks(std::string text) {
  std::erase(text, '\n');
  return text;
}

// The book's check reports the line and column a reference was written at: what goes leaves
// its line breaks, what stays is what the viewer shows, and each piece that stays is told
// where it stood.
TEST_P(Pages, KeepTheirPlacesForTheCheck) {
  const std::string_view written = GetParam().written;
  std::vector<KeptText> pieces;
  // Passing the list changes the output as well as filling it: line breaks of the dropped text are
  // now kept, so this result may differ from the shown text of the row.
  const std::string kept = ApplyConditionalComments(written, &pieces);
  // An equal count is what lets a line number in the result be used as the line number in the
  // page.
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), std::count(written.begin(), written.end(), '\n'));
  // Apart from the line breaks, both ways of calling must choose the same branches and keep the
  // same text.
  EXPECT_EQ(WithoutLineBreaks(kept), WithoutLineBreaks(GetParam().shown));
  // The end of the piece before, counted in the resulting text.
  size_t shown = 0;
  for (const KeptText& piece : pieces) {
    // Pieces come in order and don't overlap. A gap between two is allowed, as line breaks left by
    // dropped text may lie there.
    EXPECT_GE(piece.shown, shown);
    // The two offsets must lead to the same characters. In "a<!--[if lt IE
    // 7]><p>old</p><![endif]-->b" the "b" stands at 40 in the page and at 1 in the result, so a
    // piece beginning with it has page 40 and shown 1.
    EXPECT_EQ(kept.substr(piece.shown, piece.size), written.substr(piece.page, piece.size));
    shown = piece.shown + piece.size;
  }
}

TEST(ConditionalComments, WhatStaysStaysOnItsLine) {
  std::vector<KeptText> pieces;
  EXPECT_EQ(ApplyConditionalComments("<p>1</p>\n<!--[if !IE]><!-->\n<img src=a.png>\n<!--<![endif]-->\n"
                                     "<!--[if IE]>\n<img src=b.png>\n<![endif]-->\n<p>8</p>",
                                     &pieces),
            "<p>1</p>\n\n\n\n\n<img src=b.png>\n\n<p>8</p>");
}

}  // namespace
