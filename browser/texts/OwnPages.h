#pragma once
// The pages of our own that the viewer shows in place of a book's page: why it cannot be
// shown, what became of a page that hung or whose web process died, where a link out of the
// book leads, and the one page template that carries them. Each sentence is in Uzbek, as the
// book is; the technical detail, in the system's own words, stands beneath it.

#include <cstddef>
#include <string>
#include <vector>

namespace messages {

// A page naming `fileName` and saying what is wrong with it; `problem` as Reasons.h makes it.
std::string ProblemPage(const std::string& fileName, const std::string& problem);
// A page that at once puts `target` in its own place (keeping its #anchor),
// with a link to it for when it cannot.
std::string OpeningPage(const std::string& target, const std::string& targetName);
// The same, but only when it is the whole page: in a frame it says that
// `url` is not in the archive.
std::string MissingPage(const std::string& url, const std::string& archiveName, const std::string& target,
                        const std::string& targetName);

// The title of every page that stands in for one that could not be shown.
std::string FailedPageTitle();
// For a page that could not be opened; `reason` as Reasons.h makes it, or the web view's own words.
std::string FailedPage(const std::string& name, const std::string& reason);
// For a page whose script stopped answering, which was ended.
std::string HungPage(const std::string& name);
// For a page whose web process died; `again` opens it again.
std::string CrashedPage(const std::string& name, const std::string& again);
// What our box says in a page, in place of a film, sound or animation the view cannot play:
// its sentence, the detail beneath it and its button's label.
struct PlaceholderTexts {
  std::string sentence;
  std::string detail;
  std::string open;
};
PlaceholderTexts UnplayablePlaceholder();
// For a link to an address outside the book, which is not followed.
std::string OutsideLinkPage(const std::string& address);
// For a file the book's page would have had saved.
std::string DownloadRefusedPage(const std::string& name);
// For a file of the book that the viewer does not show itself: its button, a link to
// `open`, opens the file with the desktop's program for its type.
std::string OpenWithProgramPage(const std::string& name, const std::string& open);
// A program or script of the book's own: the viewer starts none.
std::string ProgramNotStartedPage(const std::string& name);
// For a file that no program of the desktop's could be started on.
std::string NoProgramPage(const std::string& name, const std::string& systemDetail);

// A page of the book that the whole book's search found: its title, what opens it, how many
// matches it has, and a few of them with the words around each.
struct FoundPage {
  struct Snippet {
    std::string before, match, after;
  };
  std::string title;
  std::string link;
  std::size_t count = 0;
  std::vector<Snippet> snippets;
};
// The name the page of the whole book's search goes by, as the page's own title names it.
std::string BookResultsName();
// Every page of the book that has `query`, in book order; each title opens its page.
std::string BookResultsPage(const std::string& query, const std::vector<FoundPage>& pages);

}  // namespace messages
