/*
 * Follows a book from its start pages, queueing the pages and style sheets that references lead
 * to, and collects findings about what the reader will miss. A reference passes from
 * CheckStartPage or Follow to Reach, which settles its path, and on to ReachFile, which sorts it
 * by verdict and type and may queue more work. Run drains that queue, and queued_ admits a key
 * once, so pages linking to each other in a circle still come to an end. The closing checks run
 * after the walk, and Add gathers the results in report_.
 */
#include "BookWalk.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>

#include "BookAddress.h"
#include "BookLinks.h"
#include "Charsets.h"
#include "DiskLookup.h"
#include "FileKinds.h"
#include "FileTypes.h"
#include "PageSchemes.h"
#include "PartTypes.h"
#include "ProgramFiles.h"
#include "SafeFiles.h"
#include "UrlKey.h"
#include "WebViewUrl.h"

namespace {

using Use = WrittenReference::Use;

bool IsDocumentUse(Use use) { return use == Use::Link || use == Use::Frame; }

}  // namespace

// Neither path may end in a slash, because Shown and Reach append one before comparing. The body
// reads files_, since the parameter has been moved from by then.
BookWalk::BookWalk(std::string book, std::string files) : book_(std::move(book)), files_(std::move(files)) {
  // The viewer opens its pages by File's own path, and grants that folder.
  folders_.Grant(files_);
}

// Good for one call per object: it empties the queue and moves report_ out at the end.
Report BookWalk::Run() {
  for (const book::StartPage& page : book::kStartPages) CheckStartPage(page);
  while (!work_.empty()) {
    Work work = std::move(work_.front());
    work_.pop_front();
    switch (work.kind) {
      case Work::Kind::Page: CheckPage(work.file); break;
      case Work::Kind::StyleSheet: CheckStyleSheet(work.file); break;
      case Work::Kind::ArchivePage: CheckArchivePage(work.file, work.part, false); break;
      case Work::Kind::ArchiveStyleSheet: CheckArchivePage(work.file, work.part, true); break;
    }
  }
  // These wait for an empty queue, because until then a waiting page can still add to shownPages_.
  CheckUnusedParts();
  CheckTree(files_);
  CheckUnreachable(files_);
  // File by file, as a publisher goes through them.
  std::stable_sort(report_.findings.begin(), report_.findings.end(), [](const Finding& a, const Finding& b) {
    // Findings equal in file, part and line keep the order in which the walk made them, since the
    // sort is stable.
    return std::tie(a.file, a.part, a.line) < std::tie(b.file, b.part, b.line);
  });
  return std::move(report_);
}

void BookWalk::Add(Severity severity, const char* code, const Place& place, const Said& said) {
  report_.findings.push_back({severity, code, Shown(place.file), place.part, place.line, said.sentence, said.detail});
}

std::string BookWalk::Shown(const std::string& file) const {
  std::string relative = file.rfind(book_ + "/", 0) == 0 ? file.substr(book_.size() + 1) : file;
  g_autofree char* shown = g_filename_display_name(relative.c_str());
  return shown;
}

void BookWalk::CheckStartPage(const book::StartPage& page) {
  const std::string asked = files_ + "/" + page.name;
  const Place place{asked, {}, 0};
  std::optional<std::string> found = FindOnDisk(asked);
  if (!found) return Add(Severity::Error, "start-page-missing", place, says::StartPageMissing(page.name, page.role));
  WrittenReference start{Use::Link, std::string(book::kFilesFolder) + "\\" + page.name, 0, "toolbar"};
  // Reach gets the name as asked, not as found, so that a difference in spelling is still warned
  // of.
  Reach(asked, start, place);
}

void BookWalk::Reach(const std::string& file, const WrittenReference& reference, const Place& from) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  const std::string target = absolute;
  // What lies outside File is never looked at, let alone read.
  if (target != files_ && target.rfind(files_ + "/", 0) != 0)
    return Add(Severity::Error, "outside-file", from,
               says::OutsideFile(reference.value, reference.where, Shown(target)));
  FoundFile found = LookUpBookFile(target, folders_, IsDocumentUse(reference.use));
  if (found.verdict != FoundFile::Verdict::Missing) WarnOfSpelling(found, target, reference.value, from);
  ReachFile(found, reference, from);
}

// What this viewer forgives and others do not.
void BookWalk::WarnOfSpelling(const FoundFile& found, const std::string& asked, const std::string& written,
                              const Place& from) {
  switch (found.spelling) {
    case FoundFile::Spelling::AsWritten: return;
    case FoundFile::Spelling::LetterCase:
      return Add(Severity::Warning, "letter-case", from,
                 says::FoundByLetterCase(written, Shown(asked), Shown(found.path)));
    case FoundFile::Spelling::Backslashes:
      return Add(Severity::Warning, "backslash", from, says::FoundByBackslashes(written, Shown(found.path)));
    case FoundFile::Spelling::Windows1251:
      return Add(Severity::Warning, "windows-1251-name", from, says::FoundAsWindows1251(written, Shown(found.path)));
  }
}

// Needs found.opened to be set. The open error is tested first, and the mode is consulted only
// when there was none.
void BookWalk::Unreadable(const FoundFile& found, const std::string& written, const Place& from) {
  const BookFile& file = *found.opened;
  if (file.Error() != 0)
    return Add(Severity::Error, "cannot-read", from, says::CannotRead(Shown(found.path), g_strerror(file.Error())));
  if (S_ISDIR(file.Info().st_mode))
    return Add(Severity::Error, "folder-target", from, says::FolderTarget(written, Shown(found.path)));
  Add(Severity::Error, "special-target", from, says::SpecialTarget(written, Shown(found.path)));
}

void BookWalk::ReachFile(const FoundFile& found, const WrittenReference& reference, const Place& from) {
  const std::string& written = reference.value;
  switch (found.verdict) {
    case FoundFile::Verdict::Missing:
      return Add(Severity::Error, "missing-target", from,
                 says::MissingTarget(written, reference.where, Shown(found.path)));
    case FoundFile::Verdict::Outside:
      return Add(Severity::Error, "outside-file", from, says::OutsideFile(written, reference.where, Shown(found.path)));
    case FoundFile::Verdict::Unreadable: return Unreadable(found, written, from);
    case FoundFile::Verdict::ArchiveAsResource:
      return Add(Severity::Error, "archive-as-resource", from, says::ArchiveAsResource(written, Shown(found.path)));
    case FoundFile::Verdict::ShownAtItsOwnAddress:
      // Looks the same file up again as a document. The reference goes on unchanged, so the tests
      // of its use further down still see the original use.
      return ReachFile(LookUpBookFile(found.path, folders_, true), reference, from);
    case FoundFile::Verdict::Archive:
      shownPages_.insert(found.path);
      Archive(found.path);
      return;
    case FoundFile::Verdict::File: break;
  }
  // An empty file has no type of its own; as a page it shows blank.
  struct stat info;
  // Queued as a page so that CheckPage reports it as empty. If stat fails, the file is judged by
  // its type like the others.
  if (IsDocumentUse(reference.use) && stat(found.path.c_str(), &info) == 0 && info.st_size == 0)
    return Enqueue({Work::Kind::Page, found.path});
  const std::string mimeType = ServedMimeType(found.path, found.head);
  if (IsDocumentUse(reference.use) && IsHtmlType(mimeType)) return Enqueue({Work::Kind::Page, found.path});
  // A reference that asks for a style sheet is believed whatever the file's type, and a text/css
  // file is scanned even when a plain link names it.
  if (reference.styleSheet || mimeType == "text/css") return Enqueue({Work::Kind::StyleSheet, found.path});
  if (IsMediaMimeType(mimeType))
    return Add(Severity::Note, "media-decoder", from, says::MediaDecoder(written, mimeType, MediaDecoder(mimeType)));
  // Pictures and other resources end here without a finding; only links and frames go on to the
  // program and document messages.
  if (!IsDocumentUse(reference.use) || ViewShows(mimeType)) return;
  if (IsAProgram(found.path))
    return Add(Severity::Error, "program", from, says::Program(written, Shown(found.path), mimeType));
  Add(Severity::Warning, "document", from, says::Document(written, Shown(found.path), mimeType));
}

void BookWalk::Enqueue(Work work) {
  // Part 3 of /k/File/a.mht gets the key "/k/File/a.mht|3". The comparison relies on the enum
  // listing both archive kinds last, so a new kind must be placed with that in mind.
  std::string key = work.file + (work.kind >= Work::Kind::ArchivePage ? "|" + std::to_string(work.part) : "");
  if (work.kind == Work::Kind::Page) shownPages_.insert(work.file);
  if (queued_.insert(key).second) work_.push_back(std::move(work));
}

void BookWalk::CheckPage(const std::string& file) {
  std::string bytes, why;
  if (!ReadRegularFile(file, bytes, why))
    return Add(Severity::Error, "cannot-read", {file}, says::CannotRead(Shown(file), why));
  if (bytes.empty()) return Add(Severity::Error, "empty-page", {file}, says::EmptyPage(Shown(file)));
  PageCharset charset = CheckCharset(bytes, {}, {file});
  PageScan scan = ScanHtml(bytes, charset.decodedAs);
  std::string base = FormatBookAddress({BookAddress::Kind::File, file, {}, {}, {}});
  // A relative base is itself resolved against the page's own address, and replaces it for every
  // reference below.
  if (!scan.base.empty()) base = ResolveInWebView(base, scan.base);
  for (const WrittenReference& reference : scan.references) Follow(reference, base, {file, {}, reference.line}, true);
}

void BookWalk::CheckStyleSheet(const std::string& file) {
  std::string bytes, why;
  if (!ReadRegularFile(file, bytes, why))
    return Add(Severity::Error, "cannot-read", {file}, says::CannotRead(Shown(file), why));
  // References in a style sheet are relative to the sheet, not to the page that uses it.
  std::string base = FormatBookAddress({BookAddress::Kind::File, file, {}, {}, {}});
  for (const WrittenReference& reference : ScanCss(bytes)) Follow(reference, base, {file, {}, reference.line}, false);
}

PageCharset BookWalk::CheckCharset(std::string_view bytes, const std::string& label, const Place& place) {
  PageCharset charset = CharsetOf(bytes, label);
  if (charset.needsOne) Add(Severity::Warning, "charset-undeclared", place, says::CharsetUndeclared(charset.decodedAs));
  for (const std::string& other : charset.declared) {
    // One conflict per page is enough. Decoded as utf-8 with utf-8 and windows-1251 declared, the
    // first is skipped and the second reported.
    if (SameCharset(other, charset.decodedAs)) continue;
    Add(Severity::Warning, "charset-conflict", place, says::CharsetConflict(charset.decodedAs, other));
    break;
  }
  return charset;
}

// As the web view resolves it from the page's kitob-file address, where a page's own file:
// references are handed to the view as the book's addresses; where it then leads is the
// viewer's rule (BookLinks.h).
void BookWalk::Follow(const WrittenReference& reference, const std::string& base, const Place& from, bool inPage) {
  // An empty value gets past the first test, as value[0] is then the terminating NUL.
  if (reference.value[0] == '#' || book::StaysInThePage(SchemeOf(reference.value))) return;
  std::string url = ResolveInWebView(base, reference.value);
  if (inPage && SchemeOf(reference.value) == "file")
    if (std::string own = FileUrlAsBookAddress(url); !own.empty()) url = own;
  const Destination to = WhereItLeads(url);
  if (to.kind == Destination::Kind::InTheBook) {
    std::optional<BookAddress> address = ParseBookAddress(url);
    if (address && address->kind == BookAddress::Kind::File) return Reach(address->file, reference, from);
  }
  // A link to a local file goes through Reach, which applies the test for lying outside File. A
  // frame or resource with such an address falls to the error at the end, while a link out of the
  // book is only a note.
  if (to.kind == Destination::Kind::LocalFile && reference.use == Use::Link) return Reach(to.file, reference, from);
  if (reference.use == Use::Link)
    return Add(Severity::Note, "web-link", from, says::WebLink(reference.value, reference.where));
  Add(Severity::Error, "outside-resource", from, says::WebResource(reference.value, reference.where));
}
