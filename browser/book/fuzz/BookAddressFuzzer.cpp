// Feeds arbitrary bytes to the archive reader as one of the book's archives,
// then does with every part what serving does with its address: the address
// the web view is given for it must lead back to the archive, and the
// references in its text are pointed at such addresses.

#include <cstddef>
#include <cstdint>
#include <string>

#include "BookAddress.h"
#include "ReferenceRewriter.h"
#include "WebArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_autoptr(GMimeStream) stream = g_mime_stream_mem_new_with_buffer(reinterpret_cast<const char*>(data), size);
  WebArchive::Opened opened = WebArchive::FromStream(stream);
  if (!opened.archive) return 0;
  const WebArchive& archive = *opened.archive;
  const std::string archivePath = "/book/File/Mundarija.mht";
  for (const ArchivePart& part : archive.Parts()) {
    std::string served = PartAddress(archivePath, part);
    if (!served.empty()) {
      std::optional<BookAddress> parsed = ParseBookAddress(served);
      if (!parsed || parsed->file != archivePath) __builtin_trap();
    }
    g_autoptr(GBytes) content = archive.Content(part);
    gsize length = 0;
    const char* text = static_cast<const char*>(g_bytes_get_data(content, &length));
    RewriteReferences(std::string_view(text ? text : "", length), part.location, [&](const Reference& reference) {
      const ArchivePart* found = archive.FindByLocation(reference.url);
      return found ? PartAddress(archivePath, *found) : AddressInArchive(archivePath, reference.url);
    });
  }
  return 0;
}
