// The book's web archives, read by the viewer's own archive reader and followed by the
// server's own rules of where an archive's references lead.

#include "ArchiveTargets.h"
#include "BookWalk.h"
#include "FileKinds.h"
#include "FileTypes.h"
#include "PageSchemes.h"
#include "PartTypes.h"
#include "Reasons.h"
#include "UrlKey.h"

namespace {

using Use = WrittenReference::Use;

bool IsStyleSheetType(const std::string& mimeType) { return mimeType == "text/css"; }

}  // namespace

// Opens each file's archive at most once. The entry is put in the map before Open fills it, so a
// file that cannot be opened keeps an entry without an archive, and its finding is added once
// however many references lead there.
BookWalk::OpenArchive& BookWalk::Archive(const std::string& file) {
  auto [entry, added] = archives_.try_emplace(file);
  if (added) Open(file, entry->second);
  return entry->second;
}

void BookWalk::Open(const std::string& file, OpenArchive& opened) {
  const Place place{file};
  WebArchive::Opened read = WebArchive::Open(file);
  if (!read.archive)
    return Add(Severity::Error, "archive-damaged", place,
               says::ArchiveDamaged(messages::ArchiveError(read.error, read.detail)));
  // The archive now belongs to the entry in archives_; the reference taken next, and the part
  // pointers drawn from it, hold only while that entry keeps it.
  opened.archive = std::move(read.archive);
  const WebArchive& archive = *opened.archive;
  if (archive.DelimitersRepaired()) Add(Severity::Warning, "archive-repaired", place, says::ArchiveRepaired());
  if (archive.IsPlainPage()) Add(Severity::Note, "plain-page-archive", place, says::PlainPageAsArchive(Shown(file)));
  const ArchivePart* root = archive.Root();
  // A root that PartAddress can give no address for counts as no page at all, just like a missing
  // root.
  if (!root || PartAddress(file, *root).empty()) {
    Add(Severity::Error, "archive-no-page", place, says::ArchiveDamaged(messages::NoWebPage(archive.Parts().size())));
    // Its parts are unused for that alone.
    opened.archive.reset();
    return;
  }
  // Root points into the vector that Parts() returns, so its distance from the first element is
  // its index: the third part gives 2.
  size_t index = root - archive.Parts().data();
  // No reference need lead to the root, so it is marked here; otherwise CheckUnusedParts would
  // report the archive's own page as never used.
  opened.used.insert(index);
  if (IsHtmlType(root->mimeType))
    Enqueue({Work::Kind::ArchivePage, file, index});
  else
    Add(Severity::Warning, "archive-no-html", place, says::ArchiveNoHtml(root->mimeType));
}

// Needs an entry in archives_ that still holds its archive: at() throws for an unknown file, and
// the archive is used without a null check. The part is scanned as a style sheet or as a page, and
// each reference found goes on to FollowInArchive.
void BookWalk::CheckArchivePage(const std::string& file, size_t index, bool styleSheet) {
  const WebArchive& archive = *archives_.at(file).archive;
  const ArchivePart& part = archive.Parts()[index];
  g_autoptr(GBytes) content = archive.Content(part);
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(content, &size));
  // GLib gives a null pointer for empty content, hence the empty string in its place. The view
  // borrows from content, which is released when this method returns, so scanning has to happen
  // here.
  std::string_view bytes(data ? data : "", size);
  const Place place{file, part.location};
  // A part with no location of its own still needs something for its relative references to be
  // resolved against.
  std::string base = part.location.empty() ? std::string(kArchiveBase) : part.location;
  if (styleSheet) {
    for (const WrittenReference& reference : ScanCss(bytes))
      FollowInArchive(file, reference, base, {file, part.location, reference.line});
    return;
  }
  PageCharset charset = CheckCharset(bytes, part.charset, place);
  PageScan scan = ScanHtml(bytes, charset.decodedAs);
  // The page's own base is itself resolved against the part's address, and taken only if the
  // result has a canonical form; otherwise the part's address stays the base.
  if (!scan.base.empty() && !CanonicalUrl(ResolveUrl(base, scan.base)).empty()) base = ResolveUrl(base, scan.base);
  for (const WrittenReference& reference : scan.references)
    FollowInArchive(file, reference, base, {file, part.location, reference.line});
}

void BookWalk::FollowInArchive(const std::string& file, const WrittenReference& reference, const std::string& base,
                               const Place& from) {
  const std::string scheme = SchemeOf(reference.value);
  // An empty value passes this test, since indexing an empty std::string at 0 gives a null
  // character; it goes on as a reference without a scheme.
  if (reference.value[0] == '#' || book::StaysInThePage(scheme)) return;
  const bool archiveScheme = scheme.empty() || IsPointedIntoTheArchive(scheme);
  if (!archiveScheme) {
    if (reference.use == Use::Link)
      return Add(Severity::Note, "web-link", from, says::WebLink(reference.value, reference.where));
    return Add(Severity::Error, "outside-resource", from, says::WebResource(reference.value, reference.where));
  }
  OpenArchive& opened = archives_.at(file);
  const WebArchive& archive = *opened.archive;
  const bool link = reference.use == Use::Link;
  // True for "img/a.png", false for "/a.png" and for "cid:x".
  const bool relative = scheme.empty() && reference.value[0] != '/';
  // Drops the fragment: "a.htm#n1" becomes "a.htm". Without a '#' find gives npos, and substr
  // keeps the whole value.
  const std::string written = reference.value.substr(0, reference.value.find('#'));
  Reference asked{ResolveUrl(base, reference.value), !scheme.empty(), link && relative,
                  relative ? AsWritten(written) : std::string()};
  ArchiveTarget target = ArchiveReferenceTarget(archive, file, asked);
  const std::string archiveName = DisplayBasename(file);
  switch (target.kind) {
    case ArchiveTarget::Kind::Part: {
      size_t index = target.part - archive.Parts().data();
      // Marked before the type is looked at, so that pictures, fonts and other parts that are
      // never queued count as used too.
      opened.used.insert(index);
      const std::string& type = target.part->mimeType;
      // An HTML part is walked as a page only when linked to or framed. The same part named as a
      // plain resource falls through to the tests below.
      if ((link || reference.use == Use::Frame) && IsHtmlType(type))
        Enqueue({Work::Kind::ArchivePage, file, index});
      else if (reference.styleSheet || IsStyleSheetType(type))
        Enqueue({Work::Kind::ArchiveStyleSheet, file, index});
      else if (IsMediaMimeType(type))
        Add(Severity::Note, "media-decoder", from, says::MediaDecoder(reference.value, type, MediaDecoder(type)));
      return;
    }
    case ArchiveTarget::Kind::AsWritten:
      // Among references left as written, only a cid: one is reported, as it can name nothing but
      // a part.
      if (scheme == "cid")
        Add(Severity::Error, "not-in-archive", from, says::NotInArchive(reference.value, asked.url, archiveName));
      return;
    case ArchiveTarget::Kind::Link:
    case ArchiveTarget::Kind::MissingPart: break;
  }
  // Anything but a link must be found in the archive to be drawn, so a miss is an error. A link
  // may still lead to another file of the book.
  if (!link)
    return Add(Severity::Error, "not-in-archive", from, says::NotInArchive(reference.value, asked.url, archiveName));
  // The reader is led on from a page that says the archive lacks it.
  OutsideTarget outside = OutsideOfArchive(archive, target.address);
  if (!outside.file.empty()) return Reach(outside.file, reference, from);
  Add(Severity::Note, "web-link", from, says::WebLink(reference.value, reference.where));
}

// Gives a true answer only once every queued page and style sheet has been followed; before that,
// parts still to be reached would be reported.
void BookWalk::CheckUnusedParts() {
  for (const auto& [file, opened] : archives_) {
    // The file could not be opened, or Open dropped its archive for having no page to show.
    if (!opened.archive) continue;
    const std::vector<ArchivePart>& parts = opened.archive->Parts();
    for (size_t i = 0; i < parts.size(); ++i)
      if (!opened.used.count(i))
        Add(Severity::Note, "part-never-used", {file, parts[i].location},
            says::PartNeverUsed(parts[i].location.empty() ? "cid:" + parts[i].contentId : parts[i].location,
                                parts[i].mimeType));
  }
}
