// A book saves nothing: whatever download a page would start, by the reader's click or by its
// own script, nothing under HOME, the book's folder or the temporary folder changes, and the
// view says so on a page of ours.
#include <filesystem>
#include <thread>
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kReadyColour{0x90, 0x70, 0x30};
// A download would have landed by then.
constexpr std::chrono::milliseconds kSettleTime{2000};

// The start of a Windows program, and a desktop entry that a desktop would run when opened.
const std::string kDataAddress = "'data:application/octet-stream;base64,TVqQAAMAAAAEAAAA'";
const std::string kBlobAddress =
    "URL.createObjectURL(new Blob(['[Desktop Entry]\\nType=Application\\nExec=true\\n'],"
    " {type: 'application/x-desktop'}))";

struct DownloadCase {
  const char* name;
  std::string link;    // script text: the properties of the link the page makes over kLinkArea
  bool script_clicks;  // at once, rather than the reader
};

void PrintTo(const DownloadCase& c, std::ostream* out) { *out << c.name; }

const DownloadCase kDownloads[] = {
    {"DataLink", "{href: " + kDataAddress + ", download: 'kitob.exe'}", false},
    {"BlobLink", "{href: " + kBlobAddress + ", download: 'kitob.desktop'}", false},
    {"DataLinkClickedByTheScript", "{href: " + kDataAddress + ", download: 'kitob.exe'}", true},
    {"BlobLinkClickedByTheScript", "{href: " + kBlobAddress + ", download: 'kitob.desktop'}", true},
    {"DownloadLinkToABookFile", "{href: 'Ichki.txt', download: 'Ichki.txt'}", false},
    {"LinkToAZipInTheBook", "{href: 'Kitob.zip'}", false},
};

std::string PageWithLink(const DownloadCase& c) {
  std::ostringstream script;
  script << "<script>\n"
         << "const link = Object.assign(document.createElement('a'), " << c.link << ");\n"
         << "link.style = 'position:absolute;display:block;left:" << kLinkArea.x << "px;top:" << kLinkArea.y
         << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height << "px';\n"
         << "document.body.append(link);\n"
         << (c.script_clicks ? "link.click();\n" : "") << "</script>";
  return OneColourPage(kReadyColour, script.str());
}

// What lies in TMPDIR beside the folder the program keeps there while it runs (which it removes
// as it ends; see closing_test.cpp).
std::vector<std::string> BesideTheRunFolder(const std::filesystem::path& temp) {
  std::vector<std::string> beside;
  for (const std::string& entry : EntriesUnder(temp))
    if (entry.rfind("kitob-", 0) != 0) beside.push_back(entry);
  return beside;
}

class NoDownloadTest : public KitobTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(NoDownloadTest, SavesNothingAndSaysSo) {
  BookFolder made = BookFolder::WithPages(KITOB_EXE, {{"Index.html", PageWithLink(GetParam())},
                                                      {"Ichki.txt", "ICHKI-MATN"},
                                                      {"Kitob.zip", std::string("PK\x03\x04\x14\0\0\0\0\0", 10)}});
  const auto book_before = EntriesUnder(made.folder());
  ASSERT_TRUE(Launch(std::move(made)));
  if (!GetParam().script_clicks) {
    ASSERT_TRUE(WaitForPage(kReadyColour, Toolbar::kHidden));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  EXPECT_TRUE(WaitForOwnPage());
  std::this_thread::sleep_for(kSettleTime);
  EXPECT_EQ(EntriesUnder(program().home()), std::vector<std::string>{}) << "HOME";
  EXPECT_EQ(BesideTheRunFolder(program().temp()), std::vector<std::string>{}) << "TMPDIR";
  EXPECT_EQ(EntriesUnder(book().folder()), book_before) << "the book's folder";
}

INSTANTIATE_TEST_SUITE_P(Downloads, NoDownloadTest, ::testing::ValuesIn(kDownloads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
