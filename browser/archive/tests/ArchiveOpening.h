#pragma once
// Writing an archive's text to a file of its own and opening it, for tests.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TempFolder.h"
#include "WebArchive.h"

inline std::string ContentText(const WebArchive& archive, const ArchivePart& part) {
  g_autoptr(GBytes) bytes = archive.Content(part);
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return std::string(data ? data : "", size);
}

// A multipart/related archive of `body`'s parts with the boundary "b",
// `parameters` added to its Content-Type.
inline std::string Related(const std::string& parameters, const std::string& body) {
  return "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"" + parameters + "\n\n" + body + "--b--\n";
}

// The same text with line feeds alone ending its lines, as some tools write.
inline std::string WithLf(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

class ArchiveFileTest : public testing::Test {
 protected:
  // Opens `text` as the file `name`; fails the test when it does not open.
  const WebArchive& OpenText(const std::string& text, const std::string& name = "sample.mht") {
    WebArchive::Opened opened = WebArchive::Open(folder_.Write(name, text));
    EXPECT_EQ(opened.error, ArchiveError::None) << opened.detail;
    archive_ = std::move(opened.archive);
    if (!archive_) throw std::runtime_error("archive did not open");
    return *archive_;
  }

  TempFolder folder_;
  std::unique_ptr<WebArchive> archive_;
};
