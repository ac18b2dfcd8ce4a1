#include "BookWalk.h"

#include <glib.h>

#include <algorithm>

#include "BookAddress.h"
#include "BookLinks.h"
#include "DiskLookup.h"
#include "FileTypes.h"
#include "PageReading.h"
#include "PageSchemes.h"
#include "PartTypes.h"
#include "SafeFiles.h"
#include "UrlKey.h"
#include "WebViewUrl.h"

namespace {

using Use = WrittenReference::Use;
using Leads = ReferenceVisit::Leads;

bool IsDocumentUse(Use use) { return use == Use::Link || use == Use::Frame; }

}  // namespace

BookWalk::BookWalk(std::string files) : files_(std::move(files)) {
  // The viewer opens its pages by File's own path, and grants that folder.
  folders_.Grant(files_);
}

void BookWalk::Run(BookReader& reader) {
  reader_ = &reader;
  for (const book::StartPage& page : book::kStartPages) VisitStartPage(page);
  while (!work_.empty()) {
    Work work = std::move(work_.front());
    work_.pop_front();
    switch (work.kind) {
      case Work::Kind::Page: ReadPage(work.file); break;
      case Work::Kind::StyleSheet: ReadStyleSheet(work.file); break;
      case Work::Kind::ArchivePage: ReadArchivePage(work.file, work.part, false); break;
      case Work::Kind::ArchiveStyleSheet: ReadArchivePage(work.file, work.part, true); break;
    }
  }
  reader_ = nullptr;
}

void BookWalk::VisitStartPage(const book::StartPage& page) {
  const std::string asked = files_ + "/" + page.name;
  if (!FindOnDisk(asked)) return reader_->StartPageMissing(page, asked);
  const WrittenReference start{Use::Link, std::string(book::kFilesFolder) + "\\" + page.name, 0, 0, "toolbar"};
  Reach(asked, start, {asked});
}

void BookWalk::Reach(const std::string& file, const WrittenReference& reference, const Place& from) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  ReferenceVisit visit{.from = from, .reference = reference, .target = absolute};
  // What lies outside File is never looked at, let alone read.
  if (visit.target != files_ && visit.target.rfind(files_ + "/", 0) != 0) {
    visit.leads = Leads::OutsideFile;
    return reader_->Reference(visit);
  }
  visit.leads = Leads::BookFile;
  visit.asked = visit.target;
  const bool document = IsDocumentUse(reference.use);
  const std::string looked = (document ? "D|" : "R|") + visit.target;
  FoundFile found;
  if (missing_.count(looked))
    found.path = visit.target;
  else
    found = LookUpBookFile(visit.target, folders_, document);
  if (found.verdict == FoundFile::Verdict::Missing) missing_.insert(looked);
  if (found.verdict != FoundFile::Verdict::Missing) visit.spelling = found.spelling;
  ReachFile(found, visit);
}

void BookWalk::ReachFile(const FoundFile& found, ReferenceVisit& visit) {
  const WrittenReference& reference = visit.reference;
  visit.found = &found;
  switch (found.verdict) {
    case FoundFile::Verdict::ShownAtItsOwnAddress: return ReachFile(LookUpBookFile(found.path, folders_, true), visit);
    case FoundFile::Verdict::Archive:
      reader_->Reference(visit);
      Archive(FirstReachedAs(found));
      return;
    case FoundFile::Verdict::File: break;
    default: return reader_->Reference(visit);
  }
  visit.mimeType = ServedMimeType(found.path, found.head);
  const bool document = IsDocumentUse(reference.use);
  if (document) visit.heldInstead = HeldInsteadOfAPage(found.path, found.head);
  // An empty file has no type of its own; as a page it shows blank.
  const bool page =
      document && visit.heldInstead.empty() && (found.opened->Info().st_size == 0 || IsHtmlType(visit.mimeType));
  visit.read = page || reference.styleSheet || visit.mimeType == "text/css";
  reader_->Reference(visit);
  if (visit.read) Enqueue({page ? Work::Kind::Page : Work::Kind::StyleSheet, FirstReachedAs(found)});
}

const std::string& BookWalk::FirstReachedAs(const FoundFile& found) {
  const struct stat& info = found.opened->Info();
  return firstReachedAs_.try_emplace({info.st_dev, info.st_ino}, found.path).first->second;
}

void BookWalk::Enqueue(Work work) {
  std::string key = work.file + (work.kind >= Work::Kind::ArchivePage ? "|" + std::to_string(work.part) : "");
  if (queued_.insert(key).second) work_.push_back(std::move(work));
}

// A page longer than the viewer reads whole is read as the viewer has the view read it, in
// pieces, its charset found from its beginning: once for what the page is, once more for its
// references, which are followed as they are found.
void BookWalk::ReadPage(const std::string& file) {
  std::string bytes;
  PageVisit page{.place = {file}};
  bool longer = false;
  auto whole = [&](std::string_view piece) {
    longer = bytes.size() + piece.size() > book::kReadWhole;
    bytes.append(longer ? piece.substr(0, book::kLookedAt) : piece);
    return !longer;
  };
  if (!ReadRegularFile(file, whole, page.error)) return reader_->Page(page);
  if (longer) bytes.resize(book::kLookedAt);
  page.bytes = bytes;
  if (bytes.empty()) return reader_->Page(page);
  page.charset = CharsetOf(bytes, {});
  auto read = [&](PageStream& stream) {
    return ReadRegularFile(
        file,
        [&](std::string_view piece) {
          stream.Read(piece);
          return true;
        },
        page.error);
  };
  PageScan scan;
  if (longer) {
    PageStream facts(page.charset.decodedAs, reader_->ReadsWords(), nullptr);
    if (!read(facts)) return reader_->Page({.place = page.place, .error = page.error});
    scan = facts.End();
  } else {
    scan = ScanHtml(bytes, page.charset.decodedAs);
  }
  page.text = std::move(scan.text);
  page.title = std::move(scan.title);
  page.anchors = std::move(scan.anchors);
  reader_->Page(page);
  // The server points a page's own file: references, and its drive paths, at the book only in
  // a page it reads whole; a longer one reaches the view as written.
  std::string base = FormatBookAddress({BookAddress::Kind::File, file, {}, {}, {}});
  if (!scan.base.empty()) base = ResolveInWebView(base, longer ? scan.base : AsServed(scan.base));
  if (std::string own = MakersFileInTheBook(base, file); !own.empty() && !longer) base = own;
  auto follow = [&](const WrittenReference& reference) {
    Follow(reference, base, {file, {}, reference.line, reference.column}, !longer);
  };
  if (!longer) {
    for (const WrittenReference& reference : scan.references) follow(reference);
    return;
  }
  PageStream references(page.charset.decodedAs, false, follow);
  // Changed since the first reading, it is followed as far as it still reads.
  read(references);
  references.End();
}

void BookWalk::ReadStyleSheet(const std::string& file) {
  std::string bytes;
  PageVisit sheet{.place = {file}, .styleSheet = true};
  if (!ReadRegularFile(file, bytes, sheet.error)) return reader_->Page(sheet);
  sheet.bytes = bytes;
  reader_->Page(sheet);
  std::string base = FormatBookAddress({BookAddress::Kind::File, file, {}, {}, {}});
  for (const WrittenReference& reference : ScanCss(bytes))
    Follow(reference, base, {file, {}, reference.line, reference.column}, false);
}

// As the web view resolves it from the page's kitob-file address, where a page's own file:
// references are handed to the view as the book's addresses; where it then leads is the
// viewer's rule (BookLinks.h).
void BookWalk::Follow(const WrittenReference& reference, const std::string& base, const Place& from, bool pointed) {
  if (reference.namedOnly || reference.value[0] == '#' || book::StaysInThePage(SchemeOf(reference.value))) return;
  const Leading leading = LeadingOf(reference.value, base, from.file, pointed);
  if (leading.kind == Leading::Kind::BookFile ||
      (leading.kind == Leading::Kind::LocalFile && reference.use == Use::Link))
    return Reach(leading.file, reference, from);
  reader_->Reference({.from = from, .reference = reference, .leads = Leads::Away});
}

// Worked out once for each way a page writes a reference: a page of a million links names a
// few hundred files.
BookWalk::Leading BookWalk::LeadingOf(const std::string& value, const std::string& base, const std::string& page,
                                      bool pointed) {
  // No name holds a NUL, so none runs into the next.
  std::string key = page + '\0' + base + '\0' + (pointed ? '1' : '0') + value;
  if (auto known = leadings_.find(key); known != leadings_.end()) return known->second;
  const std::string written = pointed ? AsServed(value) : value;
  std::string url = ResolveInWebView(base, written);
  if (pointed && SchemeOf(written) == "file") {
    std::string own = MakersFileInTheBook(url, page);
    if (own.empty()) own = FileUrlAsBookAddress(url);
    if (!own.empty()) url = own;
  }
  Leading leading;
  const Destination to = WhereItLeads(url);
  if (to.kind == Destination::Kind::InTheBook) {
    std::optional<BookAddress> address = ParseBookAddress(url);
    if (address && address->kind == BookAddress::Kind::File) leading = {Leading::Kind::BookFile, address->file};
  }
  if (to.kind == Destination::Kind::LocalFile) leading = {Leading::Kind::LocalFile, to.file};
  // Bounded, for a book of many pages.
  if (leadings_.size() >= 4096) leadings_.clear();
  leadings_.emplace(std::move(key), leading);
  return leading;
}
