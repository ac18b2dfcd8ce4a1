/*
 * Works out from a path where a book lies, then either walks it, handing what is visited to the
 * findings, or gives a report with a single error saying why there is no book. Finish is called
 * while the walk is alive, because the findings point into archives it read.
 */
#include "BookCheck.h"

#include <glib.h>

#include "BookFindings.h"
#include "BookLayout.h"
#include "BookWalk.h"
#include "CheckMessages.h"

namespace {

Report NotABook(const Said& said) {
  Report report;
  report.isBook = false;
  report.Add(Severity::Error, "not-a-book", {}, said);
  return report;
}

}  // namespace

Report CheckBook(const std::string& path) {
  const book::BookLayout layout = book::FindBook(path);
  g_autofree char* shown = g_filename_display_name(layout.folder.empty() ? path.c_str() : layout.folder.c_str());
  switch (layout.verdict) {
    case book::BookLayout::Verdict::Book: {
      BookWalk walk(layout.files);
      BookFindings findings(layout.folder, layout.files);
      walk.Run(findings);
      return findings.Finish(walk.Folders());
    }
    case book::BookLayout::Verdict::NoSuchFolder: return NotABook(says::NotAFolder(shown));
    case book::BookLayout::Verdict::NoFileFolder: return NotABook(says::NoFileFolder(shown));
    case book::BookLayout::Verdict::PageOutsideFile: return NotABook(says::PageOutsideFile(shown));
  }
  return NotABook(says::NotAFolder(shown));
}
