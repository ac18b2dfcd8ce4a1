// The book's ordinary files.

#include <gio/gunixinputstream.h>

#include "BookFileLookup.h"
#include "BookLinks.h"
#include "BookReplies.h"
#include "Charset.h"
#include "ConditionalComments.h"
#include "EncodedScripts.h"
#include "FileTypes.h"
#include "PageReading.h"
#include "PartTypes.h"
#include "Reasons.h"
#include "ReferenceRewriter.h"
#include "StyleSheets.h"

namespace {

using book::kLookedAt;
using book::kReadWhole;

// A page's file: references, and a <base> on its maker's disk, reach the view as the book's
// own addresses (BookLinks.h).
std::string FileReferencesAsBookAddresses(std::string_view text, const std::string& page) {
  return RewritePageReferences(text, {}, [&](const Reference& reference) {
    if (!reference.absolute && !reference.base) return std::string();
    if (std::string own = MakersFileInTheBook(reference.url, page); !own.empty()) return own;
    return reference.absolute ? FileUrlAsBookAddress(reference.url) : std::string();
  });
}

// `rebaseTo`: for a style sheet asked for by another address than its own, its own.
Reply WholeTextReply(GInputStream* stream, gint64 size, const std::string& name, const std::string& mimeType,
                     const std::string& shown, const std::string& rebaseTo) {
  std::string text(size, '\0');
  gsize read = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_input_stream_read_all(stream, text.data(), text.size(), &read, nullptr, &error))
    return FailureReply(messages::CannotRead(shown, error->message));
  if (gint64(read) < size) return FailureReply(messages::EndedEarly(shown, (long long)read, (long long)size));
  if (IsHtmlType(mimeType))
    text = FileReferencesAsBookAddresses(DecodeEncodedScripts(ApplyConditionalComments(text)), name);
  if (mimeType == "text/css" && !rebaseTo.empty()) text = RebasedStyleSheet(text, rebaseTo);
  std::string contentType = WithCharset(mimeType, CharsetToSend(text, mimeType));
  return BytesReply(g_bytes_new(text.data(), text.size()), std::move(contentType));
}

Reply LongTextReply(GInputStream* stream, gint64 size, const std::string& mimeType) {
  // The beginning stays in the buffer, and the web view reads it from there.
  GInputStream* buffered = g_buffered_input_stream_new_sized(stream, kLookedAt);
  g_buffered_input_stream_fill(G_BUFFERED_INPUT_STREAM(buffered), kLookedAt, nullptr, nullptr);
  gsize available = 0;
  const void* start = g_buffered_input_stream_peek_buffer(G_BUFFERED_INPUT_STREAM(buffered), &available);
  std::string_view beginning(static_cast<const char*>(start), available);
  return StreamReply(buffered, size, WithCharset(mimeType, CharsetToSend(beginning, mimeType)));
}

// Why a file named as a page is none: it is empty, or its bytes are plainly something
// else, such as a picture; "" when it may well be a page.
std::string NoPageIn(const std::string& name, std::string_view head, const std::string& shown) {
  if (head.empty() && IsHtmlType(MimeTypeOf(name.c_str(), {}))) return messages::EmptyPage(shown);
  std::string held = HeldInsteadOfAPage(name, head);
  return held.empty() ? std::string() : messages::NotAPage(shown, held);
}

Reply ReadFile(BookFile& file, const std::string& name, const std::string& head, const std::string& shown,
               const std::string& rebaseTo) {
  std::string type = ServedMimeType(name, head);
  gint64 size = file.Info().st_size;
  g_autoptr(GInputStream) stream = g_unix_input_stream_new(file.Release(), TRUE);
  if (!IsReadAsText(type)) return StreamReply(G_INPUT_STREAM(g_steal_pointer(&stream)), size, type);
  if (size <= gint64(kReadWhole)) return WholeTextReply(stream, size, name, type, shown, rebaseTo);
  return LongTextReply(stream, size, type);
}

}  // namespace

Reply BookReplies::FileReply(const std::string& file, bool document) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  std::string shown = folders_.NameInBook(absolute);
  FoundFile found = LookUpBookFile(absolute, folders_, document);
  if (!found.path.empty()) NoteFound(absolute, found.path);
  switch (found.verdict) {
    case FoundFile::Verdict::Missing: return FailureReply(messages::FileNotFound(shown));
    case FoundFile::Verdict::Outside: return FailureReply(messages::OutsideTheBook(shown));
    case FoundFile::Verdict::Unreadable: return FailureReply(Unreadable(*found.opened, shown));
    // Shown at its address with "/", so that what it names relatively is found from its own folder.
    case FoundFile::Verdict::ShownAtItsOwnAddress: return ForwardTo(AddressOf(found.path));
    case FoundFile::Verdict::ArchiveAsResource: return FailureReply(messages::ArchiveIsNotAResource(shown));
    case FoundFile::Verdict::Archive: return ArchiveReply({BookAddress::Kind::File, found.path, {}, {}, {}}, document);
    case FoundFile::Verdict::File: break;
  }
  if (std::string problem = document ? NoPageIn(found.path, found.head, shown) : ""; !problem.empty())
    return FailureReply(problem);
  const bool byBackslashes = found.spelling == FoundFile::Spelling::Backslashes;
  return ReadFile(*found.opened, found.path, found.head, shown,
                  byBackslashes ? FormatBookAddress({BookAddress::Kind::File, found.path, {}, {}, {}}) : "");
}
