// The parts of the book's web archives.

#include "ArchiveTargets.h"
#include "BookReplies.h"
#include "Charset.h"
#include "ConditionalComments.h"
#include "EncodedScripts.h"
#include "FileTypes.h"
#include "OwnPages.h"
#include "PartTypes.h"
#include "Reasons.h"
#include "ReferenceRewriter.h"
#include "UrlKey.h"

namespace {

// What holds references into the archive.
bool IsText(const std::string& mimeType) { return IsHtmlType(mimeType) || mimeType == "text/css"; }

// A relative name is taken from the current folder, and "." and ".." are removed without following
// links.
std::string FileAddress(const char* file) {
  g_autofree char* absolute = g_canonicalize_filename(file, nullptr);
  return FormatBookAddress({BookAddress::Kind::File, absolute, {}, {}, {}});
}

}  // namespace

// Answers for an archive file or for something in it. The file must exist, lie in a granted
// folder, be readable and parse as an archive, in that order, before a part is looked for. From
// the readability check on, a document request gets a page that explains the problem, while a
// resource request gets a plain failure.
Reply BookReplies::ArchiveReply(const BookAddress& address, bool document) {
  const std::string archiveName = DisplayBasename(address.file);
  if (!g_file_test(address.file.c_str(), G_FILE_TEST_EXISTS))
    return FailureReply(messages::FileNotFound(folders_.NameInBook(address.file)));
  if (!folders_.Hold(address.file)) return FailureReply(messages::OutsideTheBook(folders_.NameInBook(address.file)));
  BookFile file(address.file);
  if (std::string problem = Unreadable(file, folders_.NameInBook(address.file)); !problem.empty())
    return document ? PageReply(messages::ProblemPage(archiveName, problem)) : FailureReply(problem);
  OpenedArchive opened = archives_.Open(address.file, file);
  if (!opened.archive) {
    std::string problem = messages::ArchiveError(opened.error, opened.detail);
    if (!document) return FailureReply(problem);
    return PageReply(messages::ProblemPage(archiveName, problem));
  }
  // Borrowed from `opened`, which has to live until the reply is made.
  const WebArchive& archive = *opened.archive;

  const ArchivePart* part = nullptr;
  switch (address.kind) {
    // The archive's own address serves no content: the view is sent on to the root part, which it
    // then asks for by its own address. An empty address means there is no root to show.
    case BookAddress::Kind::File: {
      std::string root = archive.Root() ? PartAddress(address.file, *archive.Root()) : std::string();
      if (root.empty())
        return PageReply(messages::ProblemPage(archiveName, messages::NoWebPage(archive.Parts().size())));
      return ForwardTo(root);
    }
    // An outside address is looked up as well, so a page that the archive does hold is served from
    // it.
    case BookAddress::Kind::Part:
    case BookAddress::Kind::Outside: part = archive.FindByLocation(OriginalUrl(address)); break;
    case BookAddress::Kind::ContentId: part = archive.FindByContentId(address.contentId); break;
  }
  if (part) return PartReply(archive, *part, address.file);
  return MissingPartReply(archive, address, document);
}

// Serves one part, either as its plain bytes or, for text that needs work, converted, rewritten
// and given a charset.
Reply BookReplies::PartReply(const WebArchive& archive, const ArchivePart& part, const std::string& archiveFile) {
  std::string mimeType = ServableMimeType(part.mimeType);
  // Decoded here, off the window's thread, and handed over whole with its length: the web
  // view then reads it from memory, with no trip to a worker thread for each piece it reads.
  g_autoptr(GBytes) bytes = archive.Content(part);
  // Text that is neither HTML nor CSS has no references to rewrite, so with a declared charset it
  // can go out untouched. Without one it goes on, because CharsetToSend has to look at its text.
  // Stealing the pointer hands the bytes to the reply without a copy.
  if (!IsReadAsText(mimeType) || (!IsText(mimeType) && !part.charset.empty()))
    return BytesReply(g_steal_pointer(&bytes), WithCharset(mimeType, part.charset));

  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  // GLib gives a null pointer for empty content, and a std::string must not be built from null.
  std::string text(data ? data : "", size);
  // Comes before the steps below, so that they work on UTF-8 instead of wide characters.
  std::optional<std::string> wide = WideTextAsUtf8(part.charset, text);
  if (wide) text = std::move(*wide);
  // Conditional comments are applied first, so scripts they bring into the page are decoded too,
  // and both come before the rewriting, which then sees the references of the final text.
  if (IsHtmlType(mimeType)) text = DecodeEncodedScripts(ApplyConditionalComments(text));
  if (IsText(mimeType)) text = RewrittenForArchive(archive, part, archiveFile, text, IsHtmlType(mimeType));
  // Converted text is sent as utf-8 even when the part declares something else, because its bytes
  // are no longer in that charset. Otherwise the declared charset wins, and only without one is it
  // worked out from the text.
  std::string charset = wide ? "utf-8" : !part.charset.empty() ? part.charset : CharsetToSend(text, mimeType);
  return BytesReply(g_bytes_new(text.data(), text.size()), WithCharset(mimeType, charset));
}

// Gives the text with its references pointed at addresses the view can ask for. The callback
// answers for one reference at a time, and an empty string leaves it as written.
std::string BookReplies::RewrittenForArchive(const WebArchive& archive, const ArchivePart& part,
                                             const std::string& archiveFile, std::string_view text, bool page) {
  return (page ? RewritePageReferences : RewriteReferences)(text, part.location, [&](const Reference& reference) {
    ArchiveTarget target = ArchiveReferenceTarget(archive, archiveFile, reference);
    switch (target.kind) {
      case ArchiveTarget::Kind::Part: return PartAddress(archiveFile, *target.part);
      case ArchiveTarget::Kind::AsWritten: return std::string();
      // Straight to where it leads, with no stop at a page that only says so.
      case ArchiveTarget::Kind::Link: return TargetOutside(archive, target.address);
      // Keeps the form of a book address, so that a request for it comes back to this server.
      case ArchiveTarget::Kind::MissingPart: return FormatBookAddress(target.address);
      case ArchiveTarget::Kind::BookFile: return target.own;
    }
    return std::string();
  });
}

// Answers for something the archive does not hold. A resource just fails; a document gets a page
// that names what was asked and, unless it was a content id, where the view goes next.
Reply BookReplies::MissingPartReply(const WebArchive& archive, const BookAddress& address, bool document) {
  const std::string archiveName = DisplayBasename(address.file);
  std::string asked = address.kind == BookAddress::Kind::ContentId ? "cid:" + address.contentId : OriginalUrl(address);
  if (!document) return FailureReply(messages::NotInArchive(asked, archiveName));
  // A cid: names nothing on disk.
  if (address.kind == BookAddress::Kind::ContentId)
    return PageReply(messages::ProblemPage(archiveName, messages::NotInArchive(asked, archiveName)));
  std::string target = TargetOutside(archive, address);
  // A target among the book's files is shown by its file name, any other by its whole URL.
  std::optional<BookAddress> local = ParseBookAddress(target);
  std::string targetName = local ? DisplayBasename(local->file) : target;
  Reply reply = PageReply(messages::MissingPage(asked, archiveName, target, targetName));
  reply.forward = target;
  return reply;
}

// Gives the book address of a file when OutsideOfArchive names one, otherwise the URL. Rewritten
// links and the page for a missing part both use it, so they lead to the same place.
std::string BookReplies::TargetOutside(const WebArchive& archive, const BookAddress& address) {
  OutsideTarget target = OutsideOfArchive(archive, address);
  return target.file.empty() ? target.url : FileAddress(target.file.c_str());
}
