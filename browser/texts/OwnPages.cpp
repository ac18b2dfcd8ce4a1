/*
 * Turns reasons, names and addresses into whole HTML pages. The public functions fill a PageText
 * and hand it to Page, which escapes the heading, name, sentence and detail but adds `moreHtml` as
 * it stands. Reasons that arrive as one string are first cut by Split into the sentence and the
 * detail. Callers therefore pass plain text in the first three fields, and escape for themselves
 * whatever they build into `moreHtml`. Nothing is kept between calls.
 */
#include "OwnPages.h"

#include <glib.h>

#include "Reasons.h"

namespace messages {

namespace {

// Replaces &, <, > and both kinds of quote, so the result fits in element text and in a quoted
// attribute alike. Text must pass through here exactly once: a second pass would show "&amp;" to
// the reader.
std::string Escaped(const std::string& text) {
  // The -1 has GLib measure the text up to its terminating NUL. The buffer is freed on return,
  // after the std::string has copied it.
  g_autofree char* escaped = g_markup_escape_text(text.c_str(), -1);
  return escaped;
}

struct Said {
  std::string sentence;
  std::string detail;
};

// Undoes the joining done in Reasons.cpp: "Fayl topilmadi.\nFile not found: a.htm" gives the
// sentence "Fayl topilmadi." and the detail "File not found: a.htm". Only the first line break
// cuts; later ones stay in the detail.
Said Split(const std::string& joined) {
  size_t newline = joined.find('\n');
  // Text with no line break is taken as detail alone, which leaves the caller to supply a
  // sentence, as FailedPage does.
  if (newline == std::string::npos) return {"", joined};
  return {joined.substr(0, newline), joined.substr(newline + 1)};
}

// The one page template: a heading, the name of what it is about, what happened, the
// technical detail beneath, and more (a link, a script) at the end.
struct PageText {
  std::string heading;
  std::string name;  // a file or an address; may be empty
  Said said;
  // Raw HTML, placed last in the body; each name or address in it must already be escaped.
  std::string moreHtml;
};

// The script reads the target from the link, so no name has to be quoted
// into script text.
std::string Replacing(const std::string& condition) {
  // Has to come after Link's output, because it runs as soon as it is parsed and looks up the id
  // "target". The hash of the current address is added to carry the anchor over. Using replace()
  // leaves no history entry, so Back does not land here and get sent forward again.
  return "<script>if (" + condition +
         ") location.replace(document.getElementById('target').href + location.hash);</script>";
}

std::string Link(const std::string& target, const std::string& text) {
  return "<p><a id=\"target\" href=\"" + Escaped(target) + "\">" + Escaped(text) + "</a></p>";
}

// An empty name, sentence or detail drops its whole paragraph, so callers pass {} for what they do
// not need.
std::string Page(const PageText& text) {
  std::string body = "<h1>" + Escaped(text.heading) + "</h1>\n";
  if (!text.name.empty()) body += "<p class=\"name\">" + Escaped(text.name) + "</p>\n";
  if (!text.said.sentence.empty()) body += "<p id=\"said\">" + Escaped(text.said.sentence) + "</p>\n";
  if (!text.said.detail.empty()) body += "<p id=\"problem\" class=\"detail\">" + Escaped(text.said.detail) + "</p>\n";
  return "<!DOCTYPE html>\n<html lang=\"uz\"><head><meta charset=\"utf-8\"><title>" + Escaped(text.heading) +
         "</title>\n<style>body{font:16px/1.5 sans-serif;margin:2em;color:#222;background:#fff;"
         "overflow-wrap:anywhere}h1{font-size:1.3em;color:#a00000}.name{font-weight:bold}"
         ".detail{color:#666;font-size:.85em}</style></head>\n<body>" +
         body + text.moreHtml + "</body></html>\n";
}

}  // namespace

std::string ProblemPage(const std::string& fileName, const std::string& problem) {
  return Page({"Ko\xCA\xBBrsatib bo\xCA\xBBlmadi: " + fileName, fileName, Split(problem), {}});
}

std::string OpeningPage(const std::string& target, const std::string& targetName) {
  // The condition is constant, so the page always moves on; the link serves when the script does
  // not run.
  return Page({targetName, {}, {"Ochilmoqda\xE2\x80\xA6", {}}, Link(target, targetName) + Replacing("true")});
}

std::string MissingPage(const std::string& url, const std::string& archiveName, const std::string& target,
                        const std::string& targetName) {
  // In the top window the script goes on to `target`. In a frame window differs from window.top,
  // so the page stays and shows the reason from NotInArchive.
  return Page({archiveName,
               {},
               Split(NotInArchive(url, archiveName)),
               Link(target, targetName) + Replacing("window === window.top")});
}

std::string FailedPageTitle() { return "Sahifa ochilmadi"; }

std::string FailedPage(const std::string& name, const std::string& reason) {
  Said said = Split(reason);
  // A reason of one line has gone wholly into the detail, so a general sentence is put above it.
  if (said.sentence.empty()) said.sentence = "Bu sahifani ochib bo\xCA\xBBlmadi.";
  return Page({FailedPageTitle(), name, said, {}});
}

std::string HungPage(const std::string& name) {
  return Page({FailedPageTitle(),
               name,
               {"Sahifa javob bermay qoldi, shuning uchun u to\xCA\xBBxtatildi. Kitobni yuqoridagi tugmalar bilan "
                "davom ettiring.",
                "The page's web process stopped answering and was ended."},
               {}});
}

// Link comes without Replacing here, so the page is opened again only when the reader asks.
// Reopening by itself could go round endlessly with a page that ends its process each time.
std::string CrashedPage(const std::string& name, const std::string& again) {
  return Page({FailedPageTitle(),
               name,
               {"Sahifani ko\xCA\xBBrsatayotgan jarayon to\xCA\xBBxtab qoldi.", "The web process ended unexpectedly."},
               Link(again, "Sahifani qayta ochish")});
}

PlaceholderTexts UnplayablePlaceholder() {
  return {
      "Kitob bu faylni o\xCA\xBBzi ko\xCA\xBBrsata olmaydi. Uni kompyuteringizdagi shu turdagi fayllar dasturi "
      "ochadi.",
      "The viewer has no decoder or player for this kind of file; the button offers it to the desktop's program.",
      "Kompyuter dasturida ochish"};
}

std::string OutsideLinkPage(const std::string& address) {
  return Page({"Kitobdan tashqaridagi havola",
               address,
               {"Bu havola kitobdan tashqariga, boshqa manzilga olib boradi. Kitob faqat o\xCA\xBBz sahifalarini "
                "ko\xCA\xBBrsatadi, shuning uchun u yerga o\xCA\xBBtilmadi.",
                "Links to addresses outside the book are not followed."},
               {}});
}

std::string DownloadRefusedPage(const std::string& name) {
  return Page({"Faylni ochib bo\xCA\xBBlmaydi",
               name,
               {"Kitob bu faylni ko\xCA\xBBrsata olmaydi va uni saqlamaydi.",
                "This file is not one the viewer shows, and the viewer saves no file."},
               {}});
}

std::string OpenWithProgramPage(const std::string& name, const std::string& open) {
  return Page({"Faylni o\xCA\xBBz dasturida ochish",
               name,
               {"Kitob bu turdagi faylni o\xCA\xBBzi ko\xCA\xBBrsata olmaydi. Uni kompyuteringizdagi shu turdagi "
                "fayllar dasturi ochadi: quyidagi tugmani bosing.",
                "The viewer does not show this kind of file itself. The button opens it where it lies, with the "
                "desktop's program for its type; nothing is copied or saved."},
               "<p><a id=\"open\" href=\"" + Escaped(open) +
                   "\" style=\"display:inline-block;padding:.6em 1.4em;background:#2b6cb0;color:#fff;"
                   "font-weight:bold;text-decoration:none;border-radius:4px\">Faylni ochish</a></p>"});
}

std::string ProgramNotStartedPage(const std::string& name) {
  return Page({"Dastur ishga tushirilmaydi",
               name,
               {"Bu fayl \xE2\x80\x94 dastur. Kitob o\xCA\xBBz fayllari orasidagi dasturlarni ishga tushirmaydi.",
                "The file is a program or a script; the viewer never starts programs that come with a book."},
               {}});
}

std::string NoProgramPage(const std::string& name, const std::string& systemDetail) {
  return Page({"Faylni ochib bo\xCA\xBBlmadi",
               name,
               {"Kompyuterda bu turdagi faylni ochadigan dastur topilmadi yoki u ishga tushmadi.",
                "No program of the desktop's could be started on the file: " + systemDetail},
               {}});
}

std::string BookResultsName() { return "Qidiruv natijalari"; }

// The heading and the summary go to Page unescaped, since Page escapes them, while the list goes
// in as `moreHtml` and is escaped piece by piece. With no pages the summary says that nothing was
// found and the list stays empty.
std::string BookResultsPage(const std::string& query, const std::vector<FoundPage>& pages) {
  std::size_t total = 0;
  // Adds up the matches, not the snippets, which may be fewer. Pages with 3 and 4 matches give "2
  // ta sahifada 7 ta topildi."
  for (const FoundPage& page : pages) total += page.count;
  const std::string quoted = "\xE2\x80\x9C" + query + "\xE2\x80\x9D";
  std::string said = pages.empty()
                         ? "Kitobda " + quoted + " topilmadi."
                         : std::to_string(pages.size()) + " ta sahifada " + std::to_string(total) + " ta topildi.";
  std::string list =
      "<style>ol{padding-left:1.5em}li{margin-bottom:1em}.count{color:#666}"
      ".snippet{margin:.2em 0;color:#222}mark{background:none;color:inherit;font-weight:bold;text-decoration:underline}</style>\n<ol id=\"found\">";
  for (const FoundPage& page : pages) {
    list += "<li><a href=\"" + Escaped(page.link) + "\">" + Escaped(page.title) + "</a> <span class=\"count\">(" +
            std::to_string(page.count) + " ta)</span>";
    // The three pieces are escaped separately so that the mark tags between them remain markup.
    // The ellipses are put on both sides of every snippet.
    for (const FoundPage::Snippet& snippet : page.snippets)
      list += "<p class=\"snippet\">\xE2\x80\xA6" + Escaped(snippet.before) + "<mark>" + Escaped(snippet.match) +
              "</mark>" + Escaped(snippet.after) + "\xE2\x80\xA6</p>";
    list += "</li>\n";
  }
  list += "</ol>\n";
  return Page({BookResultsName() + ": " + quoted, {}, {said, {}}, list});
}

}  // namespace messages
