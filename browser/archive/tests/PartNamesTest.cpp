// The names a part is known by, however its writer spelled them.

#include "ArchiveOpening.h"

namespace {

using namespace std::string_literals;

class PartNames : public ArchiveFileTest {};

// Strange spellings are fed in, but no expected name is written down: only that each name the
// reader reports leads back to its own part.
TEST_F(PartNames, EveryPartIsFoundByTheNamesItReports) {
  for (const std::string& written : std::initializer_list<std::string>{
           "Content-ID: <a>b@x>", "Content-ID: a b@x", "Content-ID: <<x@y>>", "Content-ID: <m@n> (comment)",
           "Content-ID: <n\0ul@x>"s, "Content-ID: =?utf-8?q?<n=00ul@x>?=", "Content-Location: cid:p@q>",
           "Content-Location: cid:%3Cr@s%3E", "Content-Location: cid:%3C%3Ct@u%3E%3E", "Content-Location: cid:n%00ul@x",
           "Content-Location: http://ex%3ample.com/img/tile.png", "Content-Location: http://a%40b.org/c.png"}) {
    // `archive` refers to the fixture's archive_, replaced on every pass, so parts and names must
    // not outlive the pass.
    const WebArchive& archive = OpenText(Related(
        "", std::string("--b\nContent-Type: text/html\n\np\n--b\nContent-Type: image/png\n") + written + "\n\npng\n"));
    for (const ArchivePart& part : archive.Parts()) {
      if (!part.location.empty()) {
        EXPECT_EQ(archive.FindByLocation(part.location), &part) << written;
      }
      if (part.contentId.empty()) continue;
      EXPECT_EQ(archive.FindByContentId(part.contentId), &part) << written;
      // Keeps "@" and escapes the rest of what a URL cannot hold, so an id "x y@z" would be asked
      // for as "cid:x%20y@z". The buffer is from GLib and freed at the end of each turn.
      g_autofree char* escaped = g_uri_escape_string(part.contentId.c_str(), "@", FALSE);
      EXPECT_EQ(archive.FindByLocation(std::string("cid:") + escaped), &part) << written;
    }
  }
}

// Parts with just these locations are in the archive, so it is the scheme that keeps them from
// being found.
TEST_F(PartNames, ScriptAndDataNamesNeverLeadToAPart) {
  const WebArchive& archive =
      OpenText(Related("",
                       "--b\nContent-Type: text/html\n\np\n"
                       "--b\nContent-Type: text/html\nContent-Location: javascript:alert(1)\n\nj\n"
                       "--b\nContent-Type: text/html\nContent-Location: data:text/html,hi\n\nd\n"));
  EXPECT_EQ(archive.FindByLocation("javascript:alert(1)"), nullptr);
  EXPECT_EQ(archive.FindByLocation("data:text/html,hi"), nullptr);
}

}  // namespace
