// The book's web archives, read by the viewer's own archive reader and followed by the
// server's own rules of where an archive's references lead.

#include "ArchiveTargets.h"
#include "BookWalk.h"
#include "PageSchemes.h"
#include "PartTypes.h"
#include "UrlKey.h"
#include "WebViewUrl.h"

namespace {

using Use = WrittenReference::Use;
using Leads = ReferenceVisit::Leads;

// An exact comparison: a type in capitals or with parameters after it does not count.
bool IsStyleSheetType(const std::string& mimeType) { return mimeType == "text/css"; }

}  // namespace

// Opens each archive once and keeps it in archives_, which the queued work later reads from. A
// file that fails to open is kept as null, so a second call returns null without reading or
// reporting it again.
const WebArchive* BookWalk::Archive(const std::string& file) {
  auto [entry, added] = archives_.try_emplace(file);
  if (!added) return entry->second.get();
  WebArchive::Opened read = WebArchive::Open(file);
  ArchiveVisit visit{.file = file, .archive = read.archive.get(), .error = read.error, .detail = read.detail};
  // The root is told only when it has an address; otherwise the visit carries none and nothing is
  // queued.
  if (read.archive && read.archive->Root() && !PartAddress(file, *read.archive->Root()).empty())
    visit.root = read.archive->Root();
  // The visit already holds the plain pointer; moving the owner into the map leaves the archive
  // itself where it is, so that pointer stays good.
  entry->second = std::move(read.archive);
  reader_->Archive(visit);
  // An archive with no page to show is followed no further: its parts are never used.
  if (visit.root && IsHtmlType(visit.root->mimeType))
    Enqueue({Work::Kind::ArchivePage, file, size_t(visit.root - visit.archive->Parts().data())});
  return entry->second.get();
}

// Reads one queued part, index being its position in Parts(). The archive must have been opened
// through Archive() before: at() throws for an unknown file, and a failed one is null.
void BookWalk::ReadArchivePage(const std::string& file, size_t index, bool styleSheet) {
  const WebArchive& archive = *archives_.at(file);
  const ArchivePart& part = archive.Parts()[index];
  g_autoptr(GBytes) content = archive.Content(part);
  gsize size = 0;
  // GLib may give null for empty content, hence the empty string below. The page's bytes are a
  // view into content, which is held until this method returns.
  const char* data = static_cast<const char*>(g_bytes_get_data(content, &size));
  PageVisit page{
      .place = {file, part.location}, .styleSheet = styleSheet, .bytes = std::string_view(data ? data : "", size)};
  std::string base = part.location.empty() ? std::string(kArchiveBase) : part.location;
  // A reference's place is told in the archive's own text, where the publisher looks for it.
  const PartPlaces places = archive.PlacesOf(part);
  auto from = [&](const WrittenReference& reference) {
    const TextPlace place = places.InArchive(reference.line, reference.column);
    return Place{file, part.location, place.line, place.column};
  };
  // A style sheet is scanned as raw bytes, and its URLs resolve against its own address since no
  // base element applies.
  if (styleSheet) {
    reader_->Page(page);
    for (const WrittenReference& reference : ScanCss(page.bytes))
      FollowInArchive(file, reference, base, from(reference), false);
    return;
  }
  page.charset = CharsetOf(page.bytes, part.charset);
  PageScan scan = ScanHtml(page.bytes, page.charset.decodedAs);
  page.text = std::move(scan.text);
  page.title = std::move(scan.title);
  page.anchors = std::move(scan.anchors);
  // Told before any reference is followed, so the reader knows the page first. Only the text,
  // title and anchors were moved out of the scan; its base and references are still used below.
  reader_->Page(page);
  const std::string pageBase = scan.base.empty() ? std::string() : AsServed(scan.base);
  // The page's own base counts only if it resolves to a usable URL; otherwise references stay
  // relative to the part's address.
  const bool underBase = !pageBase.empty() && !CanonicalUrl(ResolveUrl(base, pageBase)).empty();
  if (underBase) base = ResolveUrl(base, pageBase);
  for (const WrittenReference& reference : scan.references)
    FollowInArchive(file, reference, base, from(reference), underBase);
}

void BookWalk::FollowInArchive(const std::string& file, const WrittenReference& reference, const std::string& base,
                               const Place& from, bool underBase) {
  const std::string value = AsServed(reference.value);
  const std::string scheme = SchemeOf(value);
  // An empty value is allowed here: index 0 of an empty string reads as a null character.
  if (value[0] == '#' || book::StaysInThePage(scheme)) return;
  ReferenceVisit visit{.from = from, .reference = reference, .target = file};
  // A scheme that does not point into the archive is reported without looking for a target, unless
  // the URL was merely named.
  if (!scheme.empty() && !IsPointedIntoTheArchive(scheme)) {
    if (!reference.namedOnly) reader_->Reference(visit);
    return;
  }
  const WebArchive& archive = *archives_.at(file);
  const bool link = reference.use == Use::Link;
  const bool relative = scheme.empty() && value[0] != '/';
  // The fragment is cut off here but stays in the resolved URL: b.html#x gives b.html. Without a #
  // the whole value is kept.
  const std::string written = value.substr(0, value.find('#'));
  // Filled by position, so the order must follow the fields of Reference.
  Reference asked{ResolveUrl(base, value),
                  !scheme.empty(),
                  link && relative,
                  relative ? AsWritten(written) : std::string(),
                  false,
                  scheme.empty() && underBase};
  ArchiveTarget target = ArchiveReferenceTarget(archive, file, asked);
  visit.url = asked.url;
  // A URL that is merely named is worth telling only when the archive holds it.
  if (reference.namedOnly && target.kind != ArchiveTarget::Kind::Part) return;
  switch (target.kind) {
    case ArchiveTarget::Kind::Part: {
      visit.leads = Leads::ArchivePart;
      visit.part = target.part;
      visit.mimeType = target.part->mimeType;
      if (reference.namedOnly) return reader_->Reference(visit);
      const size_t index = target.part - archive.Parts().data();
      // Only a link or a frame opens a part as a page; an image that names an HTML part is
      // reported but not read.
      const bool page = (link || reference.use == Use::Frame) && IsHtmlType(visit.mimeType);
      visit.read = page || reference.styleSheet || IsStyleSheetType(visit.mimeType);
      reader_->Reference(visit);
      if (visit.read) Enqueue({page ? Work::Kind::ArchivePage : Work::Kind::ArchiveStyleSheet, file, index});
      return;
    }
    // A cid: the archive lacks is left as written, and leads nowhere; any other URL so left
    // has no path to be taken anywhere by.
    case ArchiveTarget::Kind::AsWritten:
      if (scheme != "cid") return;
      visit.leads = Leads::NotInArchive;
      return reader_->Reference(visit);
    case ArchiveTarget::Kind::BookFile:
      if (std::optional<BookAddress> own = ParseBookAddress(target.own)) return Reach(own->file, reference, from);
      return;
    case ArchiveTarget::Kind::Link:
    case ArchiveTarget::Kind::MissingPart: break;
  }
  // Only a link can lead the reader out of the archive; a picture, frame or style sheet that is
  // not in it is simply lacking.
  if (!link) {
    visit.leads = Leads::NotInArchive;
    return reader_->Reference(visit);
  }
  // The reader is led on from a page that says the archive lacks it.
  OutsideTarget outside = OutsideOfArchive(archive, target.address);
  // When the address belongs to a file of the book, Reach takes over the reference, and it is not
  // reported here as well.
  if (!outside.file.empty()) return Reach(outside.file, reference, from);
  reader_->Reference(visit);
}
