// Feeds arbitrary bytes to the reader as an archive, then does with every
// part what serving does: decode it, look it up again by its names, and
// rewrite the references in its text; and what the book's check does: ask
// what was mended, and where the part's lines stand in the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "HtmlTokens.h"
#include "ReferenceRewriter.h"
#include "WebArchive.h"

namespace {

// What the server would give the web view for a part; the rewriter only
// needs some text, and this one says which part was found.
std::string StandInAddress(const WebArchive& archive, const ArchivePart& part) {
  return "part:" + std::to_string(&part - archive.Parts().data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_autoptr(GMimeStream) stream = g_mime_stream_mem_new_with_buffer(reinterpret_cast<const char*>(data), size);
  WebArchive::Opened opened = WebArchive::FromStream(stream);
  if (!opened.archive) return 0;
  const WebArchive& archive = *opened.archive;
  const ArchivePart* parts = archive.Parts().data();
  for (const Repair& repair : archive.Repairs())
    if (repair.part && (repair.part < parts || repair.part >= parts + archive.Parts().size())) __builtin_trap();
  const int fileLines = TextPosition{}.After(std::string_view(reinterpret_cast<const char*>(data), size)).line;
  for (const ArchivePart& part : archive.Parts()) {
    g_autoptr(GBytes) content = archive.Content(part);
    if (!part.location.empty() && !archive.FindByLocation(part.location)) __builtin_trap();
    if (!part.contentId.empty() && !archive.FindByContentId(part.contentId)) __builtin_trap();
    gsize length = 0;
    const char* text = static_cast<const char*>(g_bytes_get_data(content, &length));
    // Asked for again, as each of a page's requests asks, it is the same.
    g_autoptr(GBytes) again = archive.Content(part);
    if (!g_bytes_equal(content, again)) __builtin_trap();
    const PartPlaces places = archive.PlacesOf(part);
    const int decodedLines = 1 + int(std::count(text, text + length, '\n'));
    for (int line : {1, decodedLines})
      for (int column : {0, 1, 80})
        if (TextPlace at = places.InArchive(line, column);
            at.line != 0 && (at.line < places.first || at.line > fileLines || at.column < 0))
          __builtin_trap();
    RewriteReferences(std::string_view(text ? text : "", length), part.location, [&](const Reference& reference) {
      const ArchivePart* found = archive.FindByLocation(reference.url);
      return found ? StandInAddress(archive, *found) : "outside:" + reference.url;
    });
  }
  return 0;
}
