/*
 * Turns what the walk visits into a report. Page, Archive and Reference are called as the walk
 * goes; they add findings at once and also gather state: pages reached, anchors by page, and
 * archive parts used. Questions that need the whole book, such as whether an anchor exists or a
 * part is ever used, wait for Finish, which also looks through the File folder. Finish must
 * therefore come after the walk, and while its archives still live, since only pointers to them
 * are kept. Early returns keep one fault from being reported several times over.
 */
#include "BookFindings.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>

#include "CheckStopped.h"
#include "FileTypes.h"
#include "MediaDecoders.h"
#include "PartTypes.h"
#include "ProgramFiles.h"
#include "Reasons.h"
#include "SafeFiles.h"
#include "TransferEncoding.h"
#include "UrlKey.h"

namespace {

using Use = WrittenReference::Use;
using Leads = ReferenceVisit::Leads;

bool IsDocumentUse(Use use) { return use == Use::Link || use == Use::Frame; }

// Whether the page draws what `reference` names as a picture: an <img>, an image button, a
// background; what a style sheet names only when it is served as one, since it may be a font.
bool IsPicture(const WrittenReference& reference, const std::string& servedType) {
  // Icons are left out because a missing one is judged more mildly, and style sheets because they
  // are not drawn.
  if (reference.use != Use::Resource || reference.styleSheet || reference.icon) return false;
  const std::string& where = reference.where;
  // The first word of where is taken as the element: "img src" gives "img". With no space, as in
  // "url()", the whole text is kept.
  const std::string element = where.substr(0, where.find(' '));
  if (element == "img" || element == "input" || where.ends_with(" background")) return true;
  return (where == "url()" || where.ends_with("style")) && servedType.starts_with("image/");
}

// A part by the name a page would give it; "" when it has none.
std::string PartName(const ArchivePart& part) {
  if (!part.location.empty()) return part.location;
  return part.contentId.empty() ? std::string() : "cid:" + part.contentId;
}

// What the reader mends, by how likely other programs are to fail on it: what they take for
// no archive, or for one without its page, is a warning; what most of them forgive, a note.
struct RepairFinding {
  Severity severity;
  const char* code;
};

RepairFinding FindingFor(Repair::Kind kind) {
  switch (kind) {
    case Repair::Kind::ByteOrderMark: return {Severity::Warning, "archive-byte-order-mark"};
    case Repair::Kind::BlankLinesFirst: return {Severity::Warning, "archive-blank-lines-first"};
    case Repair::Kind::LfLineEnds: return {Severity::Note, "archive-lf-line-ends"};
    case Repair::Kind::DelimiterDashes: return {Severity::Warning, "archive-delimiter-dashes"};
    case Repair::Kind::DelimiterBoundary: return {Severity::Warning, "archive-boundary-mismatch"};
    case Repair::Kind::NoCloseDelimiter: return {Severity::Warning, "archive-unclosed"};
    case Repair::Kind::JunkInBase64: return {Severity::Note, "archive-base64-junk"};
  }
  return {Severity::Note, ""};
}

}  // namespace

BookFindings::BookFindings(std::string book, std::string files) : book_(std::move(book)), files_(std::move(files)) {}

// Takes the file as spelt on disk and makes it presentable itself, so callers pass plain paths in
// `place`. Names inside the message go through Shown separately.
void BookFindings::Add(Severity severity, const char* code, const Place& place, const Said& said) {
  report_.Add(severity, code, {Shown(place.file), place.part, place.line, place.column}, said);
}

std::string BookFindings::Shown(const std::string& file) const {
  // The slash is part of the prefix so that a neighbouring folder is not mistaken for the book:
  // with the book at /b, /b/File/a.htm becomes File/a.htm, while /bx/a.htm stays whole.
  std::string relative = file.rfind(book_ + "/", 0) == 0 ? file.substr(book_.size() + 1) : file;
  // Bytes that are not valid in the file name encoding are replaced, so the result is for reading
  // and may not open the file again.
  g_autofree char* shown = g_filename_display_name(relative.c_str());
  return shown;
}

void BookFindings::StartPageMissing(const book::StartPage& page, const std::string& asked) {
  Add(Severity::Error, "start-page-missing", {asked}, says::StartPageMissing(page.name, page.role));
}

void BookFindings::Page(const PageVisit& page) {
  const Place place{page.place.file, page.place.part};
  // An unreadable page is reached all the same; what is wrong with it is said once.
  if (place.part.empty() && !page.styleSheet) shownPages_.insert(place.file);
  // Returning before anchors_ is touched leaves the page without an entry there, and CheckAnchors
  // then passes over links into it.
  if (!page.error.empty())
    return Add(Severity::Error, "cannot-read", place, says::CannotRead(Shown(place.file), page.error));
  if (page.styleSheet) return;
  // Emptiness and zeros are looked for only in files of the book, not in parts of an archive.
  if (place.part.empty()) {
    if (page.bytes.empty()) return Add(Severity::Error, "empty-page", place, says::EmptyPage(Shown(place.file)));
    // What a file written over by zeros holds; the view finds no text in it to show.
    if (page.bytes.find_first_not_of('\0') == std::string_view::npos)
      return Add(Severity::Error, "nul-page", place, says::NulPage(Shown(place.file)));
  }
  // A page with no anchors gets an entry too. That is how CheckAnchors tells a page that was read
  // and lacks the anchor from one that was never read.
  anchors_[{place.file, place.part}].insert(page.anchors.begin(), page.anchors.end());
  const PageCharset& charset = page.charset;
  if (charset.needsOne) Add(Severity::Warning, "charset-undeclared", place, says::CharsetUndeclared(charset.decodedAs));
  if (charset.garbled) Add(Severity::Error, "charset-garbled", place, says::CharsetGarbled(charset.decodedAs));
  // One conflict is enough: declarations under which the bytes read the same are passed over, and
  // the first that differs ends the loop.
  for (const std::string& other : charset.declared) {
    if (ReadAlike(page.bytes, other, charset.decodedAs)) continue;
    Add(Severity::Warning, "charset-conflict", place, says::CharsetConflict(charset.decodedAs, other));
    break;
  }
}

void BookFindings::Archive(const ArchiveVisit& visit) {
  const Place place{visit.file};
  // Comes before the failures below so that a damaged archive is not also reported as unreachable
  // by CheckUnreachable.
  shownPages_.insert(visit.file);
  // What a machine leaves the check is no fault of the book: a finding would fail a sound book
  // on a small machine, and a report without the archive's pages would pass what it never saw.
  if (visit.error == ArchiveError::TooLittleMemory)
    throw CheckStopped{says::ArchiveOutOfMemory(Shown(visit.file), visit.detail)};
  if (!visit.archive)
    return Add(Severity::Error, "archive-damaged", place,
               says::ArchiveDamaged(messages::ArchiveError(visit.error, visit.detail)));
  const WebArchive& archive = *visit.archive;
  for (const Repair& repair : archive.Repairs()) RepairFound(visit, repair);
  if (archive.IsPlainPage())
    Add(Severity::Note, "plain-page-archive", place, says::PlainPageAsArchive(Shown(visit.file)));
  // An archive with no page to show is damaged; its parts are unused for that alone.
  if (!visit.root)
    return Add(Severity::Error, "archive-no-page", place,
               says::ArchiveDamaged(messages::NoWebPage(archive.Parts().size())));
  // Only the address of the archive is stored, so whoever made the visit must keep it alive until
  // Finish. The root's index starts the set of used parts, as no reference need lead to it.
  // Archives without a root never get here, which keeps their parts out of CheckUnusedParts.
  archives_[visit.file] = {&archive, {size_t(visit.root - archive.Parts().data())}, {}};
  if (!IsHtmlType(visit.root->mimeType))
    Add(Severity::Warning, "archive-no-html", place, says::ArchiveNoHtml(visit.root->mimeType));
}

void BookFindings::RepairFound(const ArchiveVisit& visit, const Repair& repair) {
  Place place{visit.file};
  // A repair to the archive as a whole carries no part and is placed at the file alone; otherwise
  // the part and its line are given.
  if (repair.part) place = {visit.file, repair.part->location, visit.archive->PlacesOf(*repair.part).first};
  const RepairFinding finding = FindingFor(repair.kind);
  Add(finding.severity, finding.code, place,
      says::ArchiveRepaired(repair.kind, repair.part ? PartName(*repair.part) : std::string()));
}

void BookFindings::Reference(const ReferenceVisit& visit) {
  const WrittenReference& reference = visit.reference;
  // Comes before the switch so that an icon leading nowhere is a mere note, whichever way it
  // fails, and never one of the errors below. Without a file looked for, the message names the
  // address instead.
  if (reference.icon && !Reached(visit))
    return Add(Severity::Note, "missing-icon", visit.from,
               says::MissingIcon(reference.value, visit.found ? Shown(visit.found->path) : visit.url));
  switch (visit.leads) {
    case Leads::Away:
      if (reference.use == Use::Link)
        return Add(Severity::Note, "web-link", visit.from, says::WebLink(reference.value, reference.where));
      return Add(Severity::Error, "outside-resource", visit.from, says::WebResource(reference.value, reference.where));
    case Leads::OutsideFile:
      return Add(Severity::Error, "outside-file", visit.from,
                 says::OutsideFile(reference.value, reference.where, Shown(visit.target)));
    case Leads::BookFile: return ReachedBookFile(visit);
    case Leads::ArchivePart: {
      // Throws if the archive was not recorded, so Archive must have been called for it, with a
      // root, before any reference to its parts.
      Parts& parts = archives_.at(visit.target);
      const size_t index = visit.part - parts.archive->Parts().data();
      // Marked ahead of the checks that return early, so that a faulty part is not reported as
      // never used as well.
      parts.used.insert(index);
      const std::string part = PartName(*visit.part);
      // Tested before the picture check, which judges the decoded content and so needs an encoding
      // that is known.
      if (std::string encoding = UnknownTransferEncoding(visit.part->mime); !encoding.empty())
        return Add(Severity::Error, "part-encoding-unknown", visit.from,
                   says::PartEncodingUnknown(reference.value, part, encoding, reference.where));
      if (IsPicture(reference, visit.mimeType) && EndsEarly(parts, index))
        return Add(Severity::Error, "picture-cut-off", visit.from, says::PictureCutOff(reference.value, part));
      // The file and location given here must equal the key under which Page stored the part's
      // anchors; otherwise CheckAnchors finds no page and says nothing.
      if (visit.read && !reference.styleSheet) AwaitAnchor(visit, visit.target, visit.part->location);
      if (reference.player == book::OldPlayer::Flash)
        return Add(Severity::Warning, "flash", visit.from, says::Flash(reference.value, part));
      if (!visit.read && IsMediaMimeType(visit.mimeType))
        Add(Severity::Note, "media-decoder", visit.from,
            says::MediaDecoder(reference.value, visit.mimeType, MediaDecoder(visit.mimeType),
                               reference.player == book::OldPlayer::Player));
      return;
    }
    case Leads::NotInArchive:
      return Add(Severity::Error, "not-in-archive", visit.from,
                 says::NotInArchive(reference.value, visit.url, DisplayBasename(visit.target)));
  }
}

// Whether a reference comes to something there to read.
bool BookFindings::Reached(const ReferenceVisit& visit) {
  switch (visit.leads) {
    case Leads::BookFile: return visit.found->verdict == FoundFile::Verdict::File;
    case Leads::ArchivePart: return true;
    case Leads::Away:
    case Leads::OutsideFile:
    case Leads::NotInArchive: return false;
  }
  return false;
}

void BookFindings::ReachedBookFile(const ReferenceVisit& visit) {
  const WrittenReference& reference = visit.reference;
  const FoundFile& found = *visit.found;
  const std::string& written = reference.value;
  // Does not end the method: a file found by a forgiving spelling gets this warning and also
  // whatever finding follows from its content.
  WarnOfSpelling(visit);
  // Only the verdict File goes on to the checks below the switch; the others either have their
  // finding here or, for archives and files shown at their own address, need none.
  switch (found.verdict) {
    case FoundFile::Verdict::Missing:
      return Add(
          Severity::Error, "missing-target", visit.from,
          says::MissingTarget(written, reference.where, Shown(found.path), reference.player != book::OldPlayer::None));
    case FoundFile::Verdict::Outside:
      return Add(Severity::Error, "outside-file", visit.from,
                 says::OutsideFile(written, reference.where, Shown(found.path)));
    case FoundFile::Verdict::Unreadable: return Unreadable(visit);
    case FoundFile::Verdict::ArchiveAsResource:
      return Add(Severity::Error, "archive-as-resource", visit.from,
                 says::ArchiveAsResource(written, Shown(found.path)));
    case FoundFile::Verdict::ShownAtItsOwnAddress:
    case FoundFile::Verdict::Archive: return;
    case FoundFile::Verdict::File: break;
  }
  if (!visit.heldInstead.empty()) {
    // The file was reached though it holds something else, so it must not turn up as unreachable
    // too.
    shownPages_.insert(found.path);
    return Add(Severity::Error, "not-a-page", visit.from,
               says::NotAPage(written, Shown(found.path), visit.heldInstead));
  }
  // For a page that was read, only the place in it that the link names remains to be checked. The
  // empty part stands for a file of the book itself, as in the key Page uses.
  if (visit.read) return AwaitAnchor(visit, found.path, {});
  // Tests run from the most specific to the most general, and the first that fits ends the method.
  // A broken picture is thus an error before its type is considered any further.
  if (IsPicture(reference, visit.mimeType))
    if (BrokenPicture why = WhyPictureIsBroken(visit.mimeType, found.head); why != BrokenPicture::None)
      return Add(Severity::Error, "picture-broken", visit.from,
                 says::PictureBroken(written, Shown(found.path), why, visit.mimeType));
  if (reference.player == book::OldPlayer::Flash)
    return Add(Severity::Warning, "flash", visit.from, says::Flash(written, Shown(found.path)));
  // A linked media file that the view does not show itself is a warning; media that gets past this
  // test is a note about its decoder.
  if (reference.use == Use::Link && IsMediaMimeType(visit.mimeType) && !ViewShows(visit.mimeType))
    return Add(Severity::Warning, "media-offered", visit.from,
               says::MediaOffered(written, Shown(found.path), visit.mimeType));
  if (IsMediaMimeType(visit.mimeType))
    return Add(Severity::Note, "media-decoder", visit.from,
               says::MediaDecoder(written, visit.mimeType, MediaDecoder(visit.mimeType),
                                  reference.player == book::OldPlayer::Player));
  // Past this point are only links and frames to types the view does not show. A plain resource of
  // such a type gets no finding here.
  if (!IsDocumentUse(reference.use) || ViewShows(visit.mimeType)) return;
  // Asked before the general case, because a program is an error while any other document is a
  // warning.
  if (IsAProgram(found.path))
    return Add(Severity::Error, "program", visit.from, says::Program(written, Shown(found.path), visit.mimeType));
  Add(Severity::Warning, "document", visit.from, says::Document(written, Shown(found.path), visit.mimeType));
}

// What this viewer forgives and others do not.
void BookFindings::WarnOfSpelling(const ReferenceVisit& visit) {
  const std::string& written = visit.reference.value;
  const std::string found = Shown(visit.found->path);
  // The file was found in each of these cases; they differ in what had to be forgiven to find it.
  // For letter case the path asked for is shown beside the one found, so the difference can be
  // seen.
  switch (visit.spelling) {
    case FoundFile::Spelling::AsWritten: return;
    case FoundFile::Spelling::LetterCase:
      return Add(Severity::Warning, "letter-case", visit.from,
                 says::FoundByLetterCase(written, Shown(visit.asked), found));
    case FoundFile::Spelling::Backslashes:
      return Add(Severity::Warning, "backslash", visit.from, says::FoundByBackslashes(written, found));
    case FoundFile::Spelling::Windows1251:
      return Add(Severity::Warning, "windows-1251-name", visit.from, says::FoundAsWindows1251(written, found));
  }
}

void BookFindings::Unreadable(const ReferenceVisit& visit) {
  const FoundFile& found = *visit.found;
  const BookFile& file = *found.opened;
  const std::string& written = visit.reference.value;
  // A failed opening is told by its error number, and the file's mode is looked at only when there
  // was none. What is then neither an error nor a folder is reported as a special file.
  if (file.Error() != 0) {
    shownPages_.insert(found.path);
    return Add(Severity::Error, "cannot-read", visit.from,
               says::CannotRead(Shown(found.path), g_strerror(file.Error())));
  }
  if (S_ISDIR(file.Info().st_mode))
    return Add(Severity::Error, "folder-target", visit.from, says::FolderTarget(written, Shown(found.path)));
  Add(Severity::Error, "special-target", visit.from, says::SpecialTarget(written, Shown(found.path)));
}

bool BookFindings::EndsEarly(Parts& parts, size_t index) {
  // Each picture is decoded and examined once, however many pages show it. The false stored at
  // first is only a placeholder, overwritten below before anyone reads it.
  auto [known, added] = parts.endsEarly.try_emplace(index, false);
  if (added) {
    // Must outlive the check, which looks at these bytes without copying them.
    g_autoptr(GBytes) content = parts.archive->Content(parts.archive->Parts()[index]);
    gsize size = 0;
    const char* data = static_cast<const char*>(g_bytes_get_data(content, &size));
    known->second = PictureEndsEarly(std::string_view(data ? data : "", size));
  }
  return known->second;
}

// Only notes the link, since the page it leads to may be read later in the walk. "a.htm#n1" is
// kept with the fragment "n1"; "a.htm" and "a.htm#" name no place and are dropped.
void BookFindings::AwaitAnchor(const ReferenceVisit& visit, const std::string& page, const std::string& part) {
  const std::string& written = visit.reference.value;
  const size_t hash = written.find('#');
  if (hash == std::string::npos || hash + 1 == written.size() || visit.reference.styleSheet) return;
  toAnchors_.push_back({visit.from, written, written.substr(hash + 1), {page, part}});
}

// A fragment names its anchor percent-escaped or as it stands; "top" is the page's top.
void BookFindings::CheckAnchors() {
  for (const ToAnchor& link : toAnchors_) {
    auto page = anchors_.find(link.page);
    if (page == anchors_.end()) continue;  // not read as a page: what is wrong with it is said
    // Gives null for a malformed escape such as "%zz", in which case the fragment is used as
    // written. A link to "a%20b" is met by an anchor "a b" or by one spelt "a%20b".
    g_autofree char* unescaped = g_uri_unescape_string(link.fragment.c_str(), nullptr);
    const std::string fragment = unescaped ? unescaped : link.fragment;
    if (page->second.count(fragment) || page->second.count(link.fragment) ||
        g_ascii_strcasecmp(fragment.c_str(), "top") == 0)
      continue;
    const std::string shown = Shown(link.page.first) + (link.page.second.empty() ? "" : " [" + link.page.second + "]");
    Add(Severity::Warning, "missing-anchor", link.from, says::MissingAnchor(link.written, fragment, shown));
  }
}

Report BookFindings::Finish(const BookFolders& folders) {
  // Needed before CheckTree, whose CheckEntry asks these folders whether a link stays within them.
  folders_ = &folders;
  CheckAnchors();
  CheckUnusedParts();
  CheckTree(files_);
  CheckUnreachable(files_);
  // Sorting comes last, once the checks above have added their findings.
  report_.SortByPlace();
  // A member is not moved from by itself on return, hence the explicit move. It leaves report_
  // emptied out, so Finish is meant for a single call.
  return std::move(report_);
}

void BookFindings::CheckUnusedParts() {
  for (const auto& [file, parts] : archives_) {
    const std::vector<ArchivePart>& all = parts.archive->Parts();
    for (size_t i = 0; i < all.size(); ++i) {
      // A part reached by its content ID is in this set too, so it is not called shadowed even if
      // it shares its address.
      if (parts.used.count(i)) continue;
      const ArchivePart& part = all[i];
      // Another part of the same address is the one every reference to it gets.
      const ArchivePart* first = part.location.empty() ? nullptr : parts.archive->FindByLocation(part.location);
      // With two parts at one address, say 1 and 4, FindByLocation gives part 1. Part 4 is then
      // reported as shadowed, not as never used. A part without a location skips this test.
      if (first && first != &part) {
        Add(Severity::Note, "part-shadowed", {file, part.location}, says::PartShadowed(part.location, part.mimeType));
        continue;
      }
      Add(Severity::Note, "part-never-used", {file, part.location}, says::PartNeverUsed(PartName(part), part.mimeType));
    }
  }
}
