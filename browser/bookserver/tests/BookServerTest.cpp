// What the book server answers, request by request. None of this needs a display.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "BookAddress.h"
#include "BookServer.h"
#include "FolderWatch.h"
#include "TempFolder.h"

namespace {

constexpr char kContents[] =
    "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n"
    "--b\nContent-Type: text/html; charset=utf-8\nContent-Location: http://example.com/news/index.html\n\n"
    "<base href=\"http://example.com/news/\"><img src=\"/img/a.png\"><a href=\"chapter.html\">1</a>\n"
    "--b\nContent-Type: image/png\nContent-Location: http://example.com/img/a.png\n\npng\n"
    "--b\nContent-Type: image/png\nContent-ID: <pic@mail>\n\ncid picture\n"
    "--b--\n";

// A page saved in UTF-16 (little endian, with its byte order mark) whose
// picture is named absolutely.
std::string Utf16Archive() {
  // The length is given because the text holds a NUL: 40 characters of <img>, the NUL and 18
  // characters of paragraph make 59. Without it the string would end after the <img>.
  std::string page = std::string("<img src=\"http://example.com/img/a.png\">\0<p>after a NUL</p>", 59);
  std::string wide = "\xFF\xFE";
  // Each ASCII character becomes its own byte followed by a zero, its UTF-16 little endian form.
  // The braces matter: with parentheses this would be `c` copies of NUL.
  for (char c : page) wide += std::string{c, '\0'};
  return "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n"
         "--b\nContent-Type: text/html; charset=utf-16\nContent-Transfer-Encoding: binary\n"
         "Content-Location: http://example.com/wide.html\n\n" +
         wide + "\n--b\nContent-Type: image/png\nContent-Location: http://example.com/img/a.png\n\npng\n--b--\n";
}

class Server : public testing::Test {
 public:
  void SetUp() override {
    index_ = book_.Write("File/Index.html", "<p>home</p>");
    contents_ = book_.Write("File/Mundarija.mht", kContents);
    book_.Write("File/chapter.html", "<p>chapter</p>");
    // Two empty files, one for each way of opening: an archive that cannot be indexed and a page
    // with nothing to show.
    book_.Write("File/Bo'sh.mht", "");
    book_.Write("File/Bo'sh.html", "");
    // The eight bytes of the PNG signature and the start of the first chunk, 16 bytes in all. The
    // length is given because there are NULs among them.
    book_.Write("File/Rasm.html", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    book_.Write("Secret.html", "secret");
    // The same bytes as Mundarija.mht, so that a refusal can only come from where the file lies.
    book_.Write("Secret.mht", kContents);
    server_.GrantFolder(book_.Path() + "/File");
  }

  std::string In(const std::string& relative) { return book_.Path() + "/" + relative; }
  std::string File(const std::string& relative) {
    // The path goes in as the test spells it, so a test can ask with the wrong letter case or for
    // a file that is not there.
    return FormatBookAddress({BookAddress::Kind::File, In(relative), {}, {}, {}});
  }
  std::string Part(const std::string& archive, const std::string& url) { return AddressInArchive(In(archive), url); }
  // Where the view ends up when the program opens `file`: past a page of ours that only leads on.
  std::string ShownAt(const std::string& file) {
    // An archive not opened yet gets the address of its file, and the answer to that opens it and
    // names the root page in `forward`. An archive already open gets the root page's address at
    // once, and the answer has no `forward`. Both ways end at the same address.
    std::string address = server_.AddressOf(file);
    Reply reply = server_.Answer(address, true);
    return reply.forward.empty() ? address : reply.forward;
  }

  // What the reply holds, or what its failure says.
  std::string Text(const std::string& uri, bool document = true) {
    Reply reply = server_.Answer(uri, document);
    // Each call overwrites this, so a test checks lastType_ before it asks for anything else.
    lastType_ = reply.contentType;
    // The prefix lets a table of expected texts tell a failure from a page that happens to hold
    // the same words.
    if (reply.kind == Reply::Kind::Failure) return "failure: " + reply.message;
    if (reply.bytes) {
      gsize size = 0;
      const char* data = static_cast<const char*>(g_bytes_get_data(reply.bytes, &size));
      // Made from the size and not up to the first NUL, since UTF-16 pages and pictures hold zero
      // bytes.
      return std::string(data, size);
    }
    // A file's reply is read up to 4096 bytes, so a test that compares whole texts has to keep its
    // files shorter than that.
    std::string text(4096, '\0');
    gsize read = 0;
    g_input_stream_read_all(reply.stream, text.data(), text.size(), &read, nullptr, nullptr);
    text.resize(read);
    return text;
  }

  // Declared before the server and therefore destroyed after it.
  TempFolder book_;
  BookServer server_;
  std::string index_, contents_, lastType_;
};

TEST_F(Server, AddressesAndNames) {
  EXPECT_EQ(server_.AddressOf(index_), File("File/Index.html"));
  EXPECT_EQ(server_.AddressOf(In("file/INDEX.html")), File("File/Index.html")) << "letter case is corrected";
  EXPECT_EQ(server_.AddressOf(In("File/mundarija.MHT")), File("File/Mundarija.mht"))
      << "an archive is opened by the request for its file, not by the program on its way there";
  // Asked only for its effect: the answer opens the archive, which is what makes the same
  // AddressOf call below give the root page where it gave the file's own address above.
  Text(File("File/Mundarija.mht"));
  EXPECT_EQ(server_.AddressOf(In("File/mundarija.MHT")),
            Part("File/Mundarija.mht", "http://example.com/news/index.html"))
      << "an archive open already is loaded at its root page";
  EXPECT_EQ(server_.AddressOf(In("File/Bo'sh.mht")), File("File/Bo'sh.mht")) << "a damaged archive opens as a whole";
  EXPECT_EQ(server_.AddressOf(In("File/Yo'q.html")), File("File/Yo'q.html")) << "a missing file still gets one";

  // A name is as on disk once a request found it, and as the address spells it before: it is
  // asked for on the window's thread, which never looks on the disk.
  Text(File("File/index.html"));
  // The first two rows show the rule. index.html was requested under just this address, so it now
  // has its name on disk; MUNDARIJA.mht was never requested in this spelling and keeps it,
  // although the archive itself is open.
  struct Named {
    std::string uri, name;
  } names[] = {
      {File("File/index.html"), "Index.html"},
      {File("File/MUNDARIJA.mht"), "MUNDARIJA.mht"},
      {File("File/Yo'q.html"), "Yo'q.html"},
      {server_.AddressOf(contents_), "Mundarija.mht"},
      {Part("File/Mundarija.mht", "http://example.com/img/a.png"), "Mundarija.mht"},
      {"file:///tmp/some%20where/Page.html", "Page.html"},
      {"https://example.com/a/b.html", "https://example.com/a/b.html"},
      {"about:blank", "about:blank"},
  };
  for (const Named& named : names) EXPECT_EQ(server_.LocationName(named.uri), named.name) << named.uri;
}

// The archive a link leads to, opened while the reader's pointer rests on the link: once it is
// indexed, the program loads it at its root page. Other addresses are left alone.
TEST_F(Server, AnArchiveALinkLeadsToIsOpenedAhead) {
  const std::string plainPage = book_.Write("File/Sahifa.html", "<p>not an archive</p>");
  // None of these three is the address of an archive of the book: the first lies outside the
  // granted folder, the second is a plain page and the third names a part within an archive.
  server_.OpenAhead(File("Secret.mht"));
  server_.OpenAhead(File("File/Sahifa.html"));
  server_.OpenAhead(Part("File/Mundarija.mht", "http://example.com/img/a.png"));
  // Asked for in another letter case than on disk, while the loop below looks under the name on
  // disk: both have to come to the same opened archive.
  server_.OpenAhead(File("File/mundarija.MHT"));
  const std::string root = Part("File/Mundarija.mht", "http://example.com/news/index.html");
  // OpenAhead returns at once and tells nobody when it is done, so the test looks every
  // millisecond for up to ten seconds. AddressOf opens no archive itself, so the root page can
  // only appear through the work started above. The monotonic clock keeps the limit right if the
  // system's time is set meanwhile.
  const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (server_.AddressOf(contents_) != root && g_get_monotonic_time() < deadline) g_usleep(1000);
  // The loop also ends when time runs out, so the result is checked once more here.
  EXPECT_EQ(server_.AddressOf(contents_), root) << "the archive was not opened ahead";
  EXPECT_EQ(server_.AddressOf(plainPage), File("File/Sahifa.html"));
}

TEST_F(Server, FileAtAnAddressIsOnlyABookFileOnDisk) {
  book_.Write("File/Hujjat/Reja.doc", "doc");
  // The link's own name is inside File and the file it leads to is not.
  ASSERT_EQ(symlink(In("Secret.html").c_str(), In("File/link.doc").c_str()), 0);
  // Only the first row gives a file, with the letter case of both its folder and its name
  // corrected. The others give nothing, each for another reason: missing, outside, a link leading
  // outside, a folder, an archive's part, and an address in another scheme.
  struct Case {
    std::string uri;
    std::optional<std::string> file;
  } cases[] = {
      {File("File/hujjat/REJA.DOC"), In("File/Hujjat/Reja.doc")},
      {File("File/Yo'q.doc"), std::nullopt},
      {File("Secret.html"), std::nullopt},
      {File("File/link.doc"), std::nullopt},
      {File("File/Hujjat"), std::nullopt},
      {Part("File/Mundarija.mht", "http://example.com/img/a.png"), std::nullopt},
      {"file://" + In("File/Hujjat/Reja.doc"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(server_.FileAt(c.uri), c.file) << c.uri;
}

struct Asked {
  const char* name;
  // A function and not a string, because the address holds the path of the test's own folder,
  // which does not exist yet when the table is built.
  std::string (*uri)(Server&);
  bool document;
  const char* holds;  // what the reply's text or failure holds
};

// Several rows ask for the same address twice, with `document` true and false, because the answer
// depends on it. Rasm.html is refused as a page, since its bytes are a picture, but served to a
// page that uses it as one; Mundarija.mht leads on to its root page when opened and fails when
// used as a picture.
const Asked kAsked[] = {
    {"BookPage", [](Server& s) { return s.File("File/index.HTML"); }, true, "<p>home</p>"},
    {"MissingPage", [](Server& s) { return s.File("File/Yo'q.html"); }, true, "Fayl topilmadi.\nFile not found"},
    {"PageOutsideTheBook", [](Server& s) { return s.File("Secret.html"); }, true, "outside the book's folder"},
    {"Folder", [](Server& s) { return s.File("File"); }, true, "is a folder, not a page"},
    {"EmptyPage", [](Server& s) { return s.File("File/Bo'sh.html"); }, true,
     "failure: Sahifa bo\xCA\xBBsh: faylda ko\xCA\xBBrsatadigan hech narsa yo\xCA\xBBq.\n"},
    {"PictureNamedAsAPage", [](Server& s) { return s.File("File/Rasm.html"); }, true,
     "failure: Bu fayl veb-sahifa emas: ichida boshqa turdagi ma\xCA\xBClumot bor (image/png)."},
    {"PictureNamedAsAPageInAPage", [](Server& s) { return s.File("File/Rasm.html"); }, false, "PNG"},
    {"ArchiveAsAWhole", [](Server& s) { return s.File("File/Mundarija.mht"); }, true, "location.replace"},
    {"ArchiveAsAPicture", [](Server& s) { return s.File("File/Mundarija.mht"); }, false, "failure: "},
    {"EmptyArchive", [](Server& s) { return s.File("File/Bo'sh.mht"); }, true, "The file is empty."},
    {"Part", [](Server& s) { return s.Part("File/Mundarija.mht", "http://example.com/img/a.png"); }, false, "png"},
    {"PartByContentId",
     [](Server& s) {
       // A part named by its Content-ID has no URL, so those fields stay empty. The id is written
       // without the angle brackets it has in the archive.
       return FormatBookAddress({BookAddress::Kind::ContentId, s.In("File/Mundarija.mht"), {}, {}, "pic@mail"});
     },
     false, "cid picture"},
    {"MissingPicture", [](Server& s) { return s.Part("File/Mundarija.mht", "http://example.com/no.png"); }, false,
     "failure: Mundarija.mht veb-arxivida bu qism yo\xCA\xBBq.\nhttp://example.com/no.png is not in the web archive Mundarija.mht"},
    {"MissingPageOpensTheFileBeside",
     [](Server& s) { return s.Part("File/Mundarija.mht", "http://example.com/news/chapter.html"); }, true,
     "chapter.html"},
    {"ArchiveOutsideTheBook", [](Server& s) { return s.Part("Secret.mht", "http://example.com/news/index.html"); },
     true, "outside the book's folder"},
    {"NotOurAddress", [](Server&) { return std::string("kitob-file:///a/|zz/b"); }, true, "failure: "},
};

// GoogleTest finds this by the argument's type and shows the row's name in its messages, where it
// would otherwise print the struct's raw bytes.
void PrintTo(const Asked& asked, std::ostream* out) {
  *out << asked.name;
}

// Every row runs in a fixture of its own, so an archive opened for one row is not already open for
// the next.
class Answers : public Server, public testing::WithParamInterface<Asked> {};

TEST_P(Answers, HoldWhatWasAskedFor) {
  // The message asks the server again, but it is put together only when the check has failed.
  EXPECT_NE(Text(GetParam().uri(*this), GetParam().document).find(GetParam().holds), std::string::npos)
      << Text(GetParam().uri(*this), GetParam().document);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Requests, Answers, testing::ValuesIn(kAsked),
                         [](const testing::TestParamInfo<Asked>& info) { return info.param.name; });

TEST_F(Server, PagesWhoseBytesSayNothingCertainAreServed) {
  // Seven characters of two bytes each make the 14. The zero bytes could pass for binary data, but
  // they match no known type for certain, so the page is served byte for byte and not refused as
  // Rasm.html is.
  const std::string wide("<\0p\0>\0w\0i\0d\0e\0", 14);  // UTF-16 without a byte order mark
  book_.Write("File/Keng.html", wide);
  EXPECT_EQ(Text(File("File/Keng.html")), wide);
}

TEST_F(Server, ArchivePagesNameWhatTheyUseByArchiveAddresses) {
  // ShownAt opens the archive and gives the root page's address; Text then asks for that page,
  // whose references have been rewritten.
  std::string page = Text(ShownAt(contents_));
  // The <base> is rewritten too, so whatever a script adds to the page later by a relative name
  // also resolves to an address inside the archive.
  EXPECT_NE(page.find("<base href=\"" + Part("File/Mundarija.mht", "http://example.com/news/") + "\">"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<img src=\"" + Part("File/Mundarija.mht", "http://example.com/img/a.png") + "\">"),
            std::string::npos)
      << page;
  EXPECT_EQ(lastType_, "text/html; charset=utf-8");
  EXPECT_NE(page.find("<a href=\"" + File("File/chapter.html") + "\">"), std::string::npos)
      << "a link to a page the archive lacks leads straight to the file beside it: " << page;
}

TEST_F(Server, Utf16PagesAreServedAsUtf8AndRewritten) {
  std::string wide = book_.Write("File/Keng.mht", Utf16Archive());
  std::string page = Text(ShownAt(wide));
  // The page comes back in one byte per character with its picture rewritten, and the text after
  // the NUL is still there: the NUL and 18 characters make the 19. Neither the conversion nor the
  // rewriting may stop at a NUL.
  EXPECT_EQ(page, "<img src=\"" + Part("File/Keng.mht", "http://example.com/img/a.png") + "\">" +
                      std::string("\0<p>after a NUL</p>", 19));
  // The part's own label says utf-16, which is no longer true of the converted bytes, so the label
  // has to change with them.
  EXPECT_EQ(lastType_, "text/html; charset=utf-8");
}

TEST_F(Server, PartsNamedByScriptOrDataAddressesAreServedOnlyAsBookAddresses) {
  // Both turns write to the same file, so the second one gets its own page only because an archive
  // that changed on disk is opened afresh.
  for (const char* location : {"javascript:alert(document.cookie)", "data:text/html,<p>x</p>"}) {
    std::string archive = book_.Write("File/Ozi.mht", std::string("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n"
                                                                   "--b\nContent-Type: text/html\nContent-Location: ") +
                                                           location + "\n\n<p>self</p>\n--b--\n");
    std::string address = ShownAt(archive);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(address.rfind("kitob-file:///", 0), 0u) << location << ": " << address;
    // The location must not turn up in the page either, where the engine could take it for an
    // address to follow.
    EXPECT_EQ(Text(address).find(location), std::string::npos) << location;
  }
}

// A socket at `path`, for as long as the test runs.
void BindSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte less than the field holds leaves its last byte zero, as the initialisation
  // made it, so the path is always terminated.
  strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // An ASSERT needs a function that returns void, and on failure it leaves this helper only, not
  // the test that called it.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
}

// A named pipe nobody writes would keep whoever opens it waiting for good,
// a device would be read without end: they are named, and never opened.
TEST_F(Server, FilesThatAreNoRegularFilesAreNamedNotOpened) {
  // One pipe for each way a file may be taken: as a page, as an archive, and as a file whose name
  // says nothing.
  for (const char* pipe : {"File/Quvur.html", "File/Quvur.mht", "File/quvur"})
    ASSERT_EQ(mkfifo(In(pipe).c_str(), 0600), 0);
  BindSocket(In("File/Soket.html"));
  // Granted so that /dev/zero is refused for being a device and not for lying outside the book.
  server_.GrantFolder("/dev");
  const std::string pipe = "is a named pipe (FIFO), not a regular file.";
  // The rows come to a pipe by different ways, each of which has to look at the file's kind before
  // opening it: under its own name, in another letter case, as an archive, for a part within the
  // archive, and as an archive whose name is not that of one.
  struct Special {
    std::string uri;
    bool document;
    std::string says;
  } specials[] = {
      {File("File/Quvur.html"), true, pipe},
      {File("File/QUVUR.html"), false, pipe},
      {File("File/quvur"), true, pipe},
      {File("File/Quvur.mht"), true, pipe},
      {Part("File/Quvur.mht", "http://example.com/a.png"), false, pipe},
      {FormatBookAddress({BookAddress::Kind::Part, In("File/quvur"), "http://example.com", "/", {}}), true, pipe},
      {File("File/Soket.html"), true, "is a socket, not a regular file."},
      {"kitob-file:///dev/zero", true, "is a device, not a regular file."},
  };
  for (const Special& special : specials)
    EXPECT_NE(Text(special.uri, special.document).find(special.says), std::string::npos)
        << special.uri << ": " << Text(special.uri, special.document);
  // The reply says it in Uzbek as well as in English, so both halves are checked.
  EXPECT_NE(Text(File("File/Quvur.html")).find("Bu sahifa emas: bu fayl nomli kanal (FIFO)"), std::string::npos);
  for (const char* name : {"File/Quvur.html", "File/Quvur.mht"})
    EXPECT_EQ(server_.AddressOf(In(name)), File(name)) << "the program's own way there reads nothing either";
}

// Each file here is a named pipe outside the book's folder: opening one
// would keep the call waiting for good.
TEST_F(Server, NothingOutsideTheBookIsOpenedOnAnyWayThere) {
  for (const char* pipe : {"Quvur.html", "Quvur.mht", "quvur"}) ASSERT_EQ(mkfifo(In(pipe).c_str(), 0600), 0);
  // The archive lies inside File and may be read, but what it refers to may not. "../Quvur.html"
  // is no part of it and so is looked for beside it, one folder up, which is outside the grant;
  // the second link names a file by its whole path.
  std::string linking =
      book_.Write("File/Havola.mht",
                  "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n"
                  "--b\nContent-Type: text/html\nContent-Location: http://example.com/news/index.html\n\n"
                  "<a href=\"../Quvur.html\">1</a><a href=\"file://" +
                      In("Quvur.mht") + "\">2</a><img src=\"../../quvur\">\n--b--\n");
  std::string page = Text(ShownAt(linking));
  // A reference by a whole path is written as an address of the Outside kind, which still names
  // the archive it was found in.
  std::string absolute = AddressInArchive(linking, "file://" + In("Quvur.mht"), BookAddress::Kind::Outside);
  for (const std::string& address : {File("Quvur.html"), absolute})
    EXPECT_NE(page.find("href=\"" + address + "\""), std::string::npos)
        << "links are written from their address alone: " << page;
  // Leading on to the pipe's address opens nothing; it is the request for that address that gets
  // refused, as the loop below shows.
  EXPECT_EQ(server_.Answer(absolute, true).forward, File("Quvur.mht")) << "and followed the same way";
  // The third address begins in File and leaves it through "..", so the check has to be made on
  // where the path ends and not on how it starts.
  for (const std::string& uri :
       {File("Quvur.html"), File("Quvur.mht"), File("File/../quvur"), Part("Quvur.mht", "http://example.com/a.png")})
    EXPECT_NE(Text(uri).find("outside the book's folder"), std::string::npos) << uri << ": " << Text(uri);
  EXPECT_EQ(server_.AddressOf(In("Quvur.mht")), File("Quvur.mht"));
  EXPECT_EQ(server_.AddressOf(In("quvur")), File("quvur"));
  // Holds only looks at the file, so asking it about a pipe does not keep the test waiting either.
  EXPECT_FALSE(server_.Holds(In("Quvur.html")));
  EXPECT_TRUE(server_.Holds(In("File/chapter.html")));
}

struct Climbing {
  const char* name;
  const char* address;  // after the book's File/, as a page's picture asks for it
  const char* answer;   // what the reply says
};

void PrintTo(const Climbing& climbing, std::ostream* out) { *out << climbing.name; }

class ClimbingAddress : public Server, public testing::WithParamInterface<Climbing> {};

// Whatever an address climbs to, the folder around File is not listed to find a name in it:
// what is there exactly as written is outside, anything else is missing; File's own name is
// known without listing, and any other name is matched ignoring case inside File only.
TEST_P(ClimbingAddress, ListsNothingBesideFile) {
  // The rows in Windows-1251 ask for this file. %C0%E1 spells its name exactly, so it is found
  // there and refused as outside; %E0%C1 spells it with the cases swapped, which only a listing of
  // the folder could match, so it counts as missing.
  book_.Write("\xD0\x90\xD0\xB1.html", "beside, named in UTF-8");  // Аб.html
  // Set up after the files are written, so that it sees only what the request does.
  FolderWatch beside(book_.Path());
  std::string uri = "kitob-file://" + In("File/") + GetParam().address;
  // Asked for as a picture is, because a page with a backslash in its address would be led on to
  // another address instead of being answered.
  std::string text = Text(uri, false);
  EXPECT_NE(text.find(GetParam().answer), std::string::npos) << uri << ": " << text;
  std::vector<std::string> touched = beside.Touched();
  // The request may go through File itself; any other name left here was touched beside it.
  std::erase(touched, "File");
  EXPECT_TRUE(touched.empty()) << uri << " opened or listed beside File: " << testing::PrintToString(touched);
}

// %5C is a backslash and counts as a separator. "sub\..\..\file\INDEX.html" goes into sub, back to
// File, up to the book's folder and into "file", which is taken for File without a listing;
// INDEX.html is then matched inside it. An escaped slash, %2f, is refused before any path is
// followed.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ClimbingAddress,
    testing::Values(Climbing{"BackslashesToAFileThere", "..%5CSecret.html", "outside the book's folder"},
                    Climbing{"BackslashesInOtherCase", "..%5CSECRET.HTML", "File not found"},
                    Climbing{"EscapedDots", "%2e%2e%5Csecret.html", "File not found"},
                    Climbing{"EscapedInCapitals", "%2E%2E%5C%2E%2E%5CFile%5C..%5Csecret.HTML", "File not found"},
                    Climbing{"EscapedSlash", "%2e%2e%2fsecret.html", "not one this program made"},
                    Climbing{"BackIntoFileInOtherCase", "sub%5C..%5C..%5Cfile%5CINDEX.html", "<p>home</p>"},
                    Climbing{"BackIntoFileThenLetterCase", "..%5CFile%5Cindex.HTML", "<p>home</p>"},
                    Climbing{"NameThereInWindows1251", "..%5C%C0%E1.html", "outside the book's folder"},
                    Climbing{"NameThereInWindows1251OtherCase", "..%5C%E0%C1.html", "File not found"}),
    [](const testing::TestParamInfo<Climbing>& info) { return info.param.name; });

TEST_F(Server, SymbolicLinksOutOfTheBookAreOutside) {
  // The links leave the book in different ways: to a file, to the folder above, to the root of the
  // disk and to an archive. Their own names all lie in File, so only the place they lead to can
  // tell them from inside.html, which stays within.
  ASSERT_EQ(symlink(In("Secret.html").c_str(), In("File/link.html").c_str()), 0);
  ASSERT_EQ(symlink("..", In("File/up").c_str()), 0);
  ASSERT_EQ(symlink("/", In("File/root").c_str()), 0);
  ASSERT_EQ(symlink(In("Secret.mht").c_str(), In("File/link.mht").c_str()), 0);
  ASSERT_EQ(symlink("chapter.html", In("File/inside.html").c_str()), 0);
  // The last address is the one the program itself would load, so AddressOf gives no way round the
  // check.
  for (const std::string& uri : {File("File/link.html"), File("File/up/Secret.html"), File("File/root/etc/passwd"),
                                 File("File/link.mht"), server_.AddressOf(In("File/link.mht"))})
    EXPECT_NE(Text(uri).find("outside the book's folder"), std::string::npos) << uri << ": " << Text(uri);
  EXPECT_EQ(Text(File("File/inside.html")), "<p>chapter</p>") << "a link within the book is followed";
}

// `contentType` is looked for within the type that was sent. A row that names no charset there
// also requires that none was sent.
struct Served {
  const char* name;
  const char* file;
  std::string bytes;
  const char* contentType;
  const char* holds;
};

void PrintTo(const Served& served, std::ostream* out) { *out << served.name; }

// An archive of one page. `headers` has to end each of its lines with a newline, since more
// headers follow directly, and 8bit lets the page's bytes stand in the archive as they are.
std::string ArchiveOf(const std::string& headers, const std::string& page) {
  return "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n--b\n" + headers +
         "Content-Transfer-Encoding: 8bit\nContent-Location: http://example.com/p.html\n\n" + page + "\n--b--\n";
}

// Cyrillic text in Windows-1251 that does not say so. Its first letter is the byte A1, which
// cannot begin a character in UTF-8, so the text cannot be taken for UTF-8.
constexpr char kCyrillic[] = "<h1>\xA1\xE7\xE1\xE5\xEA\xE8\xF1\xF2\xEE\xED \xF2\xE0\xF0\xE8\xF5\xE8</h1>";

// Rows share the same bytes under different labels to show which one counts: with no label the
// charset is worked out as windows-1251, a <meta> in the page leaves the header without any, and a
// label in the archive is passed on even though the bytes were written in another encoding.
const Served kServed[] = {
    {"UndeclaredPage", "File/Bob.html", kCyrillic, "text/html; charset=windows-1251", "<h1>"},
    {"DeclaredPage", "File/Bob.html", std::string("<meta charset=koi8-r>") + kCyrillic, "text/html", "<h1>"},
    {"UndeclaredScript", "File/menyu.js", std::string("var t='") + kCyrillic + "';", "charset=windows-1251", "var t"},
    {"PicturesHaveNone", "File/rasm.png", "\x89PNG\r\n\x1A\n\xC4\xE0", "image/png", "PNG"},
    {"ConditionalComments", "File/Bob.html", "<!--[if IE]><b>IE</b><![endif]--><![if !IE]><i>other</i><![endif]>",
     "text/html; charset=utf-8", "<b>IE</b>"},
    {"FileReferencesAsBookAddresses", "File/Bob.html", "<a href=\"file:///C:/Kitob/x.html#a\">",
     "text/html; charset=utf-8", "<a href=\"kitob-file:///C:/Kitob/x.html#a\">"},
    {"UndeclaredArchivePart", "File/Arxiv.mht", ArchiveOf("Content-Type: text/html\n", kCyrillic),
     "text/html; charset=windows-1251", "<h1>"},
    {"LabelledArchivePart", "File/Arxiv.mht", ArchiveOf("Content-Type: text/html; charset=koi8-r\n", kCyrillic),
     "text/html; charset=koi8-r", "<h1>"},
    {"ConditionalCommentsInAnArchive", "File/Arxiv.mht",
     ArchiveOf("Content-Type: text/html\n", "<![if !IE]><i>other</i><![endif]><!--[if gte IE 6]><b>IE</b><![endif]-->"),
     "text/html; charset=utf-8", "<b>IE</b>"},
};

class ServedTexts : public Server, public testing::WithParamInterface<Served> {};

TEST_P(ServedTexts, AreReadAsTheirMakersWroteThem) {
  std::string file = book_.Write(GetParam().file, GetParam().bytes);
  // For a page or a picture this is the file's own address; for an archive it is the root page, so
  // the same checks serve both.
  std::string text = Text(ShownAt(file));
  EXPECT_NE(lastType_.find(GetParam().contentType), std::string::npos) << lastType_;
  if (std::string_view(GetParam().contentType).find("charset") == std::string_view::npos) {
    EXPECT_EQ(lastType_.find("charset"), std::string::npos) << "a text's own declaration is left to it: " << lastType_;
  }
  EXPECT_NE(text.find(GetParam().holds), std::string::npos) << text;
  // Checked for every row, so no other row's text may hold the word "other".
  EXPECT_EQ(text.find("other"), std::string::npos) << "the branch for other engines is dropped: " << text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ServedTexts, testing::ValuesIn(kServed),
                         [](const testing::TestParamInfo<Served>& info) { return info.param.name; });

TEST_F(Server, BackslashesWorkAsSlashesWithinTheBooksWalls) {
  book_.Write("File/sub/bob3.html", "<p>bob3</p>");
  // One reference of each form. The address that starts with "/" is not relative and has to stay
  // as written in both replies below.
  book_.Write("File/sub/css/uslub.css",
              "p{background:url(nuqta.png)} @import 'js\\x.css'; a{background:url( \"/a.png\" )} "
              "@import url(\"eski.css\");");
  // The name is in UTF-8 on disk, while the last row asks for it as %D1%E9, the same two letters
  // in Windows-1251.
  book_.Write("File/\xD0\xA1\xD0\xB9.html", "<p>cyrillic name</p>");  // Сй.html
  // A page asked for with backslashes leads on to its address with slashes, after which its own
  // relative references resolve rightly. A style sheet cannot lead the view anywhere, so its
  // references are rewritten instead: "js\x.css" becomes the address of File/sub/css/js/x.css.
  // Asked for by its own address, the same sheet is served unchanged.
  struct Reached {
    std::string uri;
    bool document;
    std::string forward;  // where a page leads on to; "" for none
    std::string holds;
  } reached[] = {
      {File("File/sub\\bob3.html"), true, File("File/sub/bob3.html"), "location.replace"},
      {File("File/..\\File\\sub\\bob3.html"), true, File("File/sub/bob3.html"), "location.replace"},
      {File("File/sub/bob3.html"), true, "", "<p>bob3</p>"},
      {File("File/sub/css/uslub.css"), false, "", "p{background:url(nuqta.png)} @import 'js\\x.css';"},
      {File("File/sub\\css\\uslub.css"), false, "",
       "p{background:url(" + File("File/sub/css/nuqta.png") + ")} @import '" + File("File/sub/css/js/x.css") +
           "'; a{background:url( \"/a.png\" )} @import url(\"" + File("File/sub/css/eski.css") + "\");"},
      {File("File/sub\\..\\..\\Secret.html"), true, "", "outside the book's folder"},
      {"kitob-file://" + In("File/%D1%E9.html"), true, "", "<p>cyrillic name</p>"},
  };
  for (const Reached& r : reached) {
    EXPECT_NE(Text(r.uri, r.document).find(r.holds), std::string::npos) << r.uri << ": " << Text(r.uri, r.document);
    // Text gives back only the content, so the reply is asked for again to see where it leads.
    Reply reply = server_.Answer(r.uri, r.document);
    EXPECT_EQ(reply.forward, r.forward) << r.uri;
  }
}

TEST_F(Server, AnArchivesPicturesComeFromTheArchiveAsItsMakerNamedThem) {
  // The first picture's reference climbs above the maker's folders, but a part is stored under
  // that very text, so it can still be found. The second, "..\..\bs.png", matches no part.
  std::string archive =
      book_.Write("File/sub/Arxiv.mht",
                  "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n"
                  "--b\nContent-Type: text/html\nContent-Location: file:///C:/Kitob/File/bob/page.htm\n\n"
                  "<img src=\"../../../x.png\"><img src=\"..\\..\\bs.png\"><a href=\"bob2.html\">2</a>\n"
                  "--b\nContent-Type: image/png\nContent-Location: ../../../x.png\n\nclimbing picture\n--b--\n");
  // Files of the missing picture's name lie both beside the archive and one folder up, so the
  // failure expected below shows that neither is served in its place.
  book_.Write("File/sub/bs.png", "beside the archive");
  book_.Write("File/bs.png", "beside the archive");
  book_.Write("File/sub/bob2.html", "<p>bob2</p>");
  std::string page = Text(ShownAt(archive));

  std::vector<std::string> sources;
  // The opening src=" is five characters long, so the value starts at `at` + 5 and runs up to the
  // next quote.
  for (size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1))
    sources.push_back(page.substr(at + 5, page.find('"', at + 5) - at - 5));
  // Stops the test here on any other count, because both entries are used by index below.
  ASSERT_EQ(sources.size(), 2u) << page;
  EXPECT_EQ(Text(sources[0], false), "climbing picture") << "found by the reference its maker wrote";
  EXPECT_NE(Text(sources[1], false).find("failure: Arxiv.mht veb-arxivida bu qism yo"), std::string::npos)
      << "a picture the archive lacks is missing: " << sources[1] << " " << Text(sources[1], false);
  EXPECT_NE(page.find("<a href=\"" + File("File/sub/bob2.html") + "\">"), std::string::npos)
      << "a link to a page the archive lacks leads to the file beside it: " << page;
}

// What an archive's page names on its maker's disk through File, as a URL, a drive path or under
// its <base>, is the book's own file beyond that folder, as in the book's pages; a part the
// archive holds at that address is still the part.
TEST_F(Server, AnArchivesReferencesToItsMakersDiskThroughFileAreTheBooksOwnFiles) {
  book_.Write("File/rasm.png", "the book's picture");
  book_.Write("File/Bob1.html", "<p>bob1</p>");
  // Five references with three outcomes. The first two name File/rasm.png, as a URL and as a drive
  // path; ichki.png is a part of the archive and stays one; the link, though on another drive,
  // goes through File too and keeps its "#b". The last lies beside File on the maker's disk and
  // must not become a file of the book.
  const std::string page =
      "<img src=\"file:///C:/Kitob/File/rasm.png\"><img src=\"C:\\Kitob\\File\\rasm.png\">"
      "<img src=\"file:///C:/Kitob/File/ichki.png\"><a href=\"file:///D:/x/File/Bob1.html#b\">1</a>"
      "<img src=\"file:///C:/Kitob/rasm.png\">";
  const std::string archive = book_.Write(
      "File/sub/Arxiv.mht",
      "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n--b\nContent-Type: text/html\n"
      "Content-Location: http://example.com/page.htm\n\n" +
          page +
          "\n--b\nContent-Type: image/png\nContent-Location: file:///C:/Kitob/File/ichki.png\n\nthe archive's "
          "picture\n--b--\n");
  // Here the references are bare names and the page's own location is on the web. Only the <base>
  // places them in the maker's File folder, so it has to be applied before the book's own files
  // are considered.
  const std::string based = book_.Write(
      "File/sub/Asosli.mht",
      "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n--b\nContent-Type: text/html\n"
      "Content-Location: http://example.com/page.htm\n\n<base href=\"file:///C:/Kitob/File/\"><img src=\"rasm.png\">"
      "<a href=\"Bob1.html\">1</a>\n--b--\n");
  const std::string served = Text(ShownAt(archive));
  for (const std::string& expected :
       {"<img src=\"" + File("File/rasm.png") + "\"><img src=\"" + File("File/rasm.png") + "\">",
        "<img src=\"" + Part("File/sub/Arxiv.mht", "file:///C:/Kitob/File/ichki.png") + "\">",
        "<a href=\"" + File("File/Bob1.html") + "#b\">"})
    EXPECT_NE(served.find(expected), std::string::npos) << expected << " in " << served;
  EXPECT_EQ(Text(File("File/rasm.png"), false), "the book's picture");
  size_t ours = 0;
  for (size_t at = served.find(File("File/rasm.png")); at != std::string::npos;
       at = served.find(File("File/rasm.png"), at + 1))
    ++ours;
  EXPECT_EQ(ours, 2u) << "beside File is not the book's: " << served;
  const std::string underBase = Text(ShownAt(based));
  for (const std::string& expected :
       {"<img src=\"" + File("File/rasm.png") + "\">", "<a href=\"" + File("File/Bob1.html") + "\">"})
    EXPECT_NE(underBase.find(expected), std::string::npos) << expected << " in " << underBase;
}

TEST_F(Server, OurPagesNameFilesByTheirPathInTheBook) {
  book_.Write("File/sub/Bo'sh.mht", "");
  // The names start with "File/", so they are counted from the folder that holds the granted one.
  // Secret.html, beside File, is named in the same way.
  struct Named {
    std::string uri;
    bool document;
    const char* says;
  } named[] = {
      {File("File/sub/Yo'q.html"), true, "File not found: File/sub/Yo'q.html"},
      {File("File/sub"), true, "File/sub is a folder"},
      {File("File/Mundarija.mht"), false, "File/Mundarija.mht is a web archive"},
      {File("Secret.html"), true, "Secret.html lies outside"},
      {Part("File/sub/Yo'q.mht", "http://example.com/a.html"), true, "File not found: File/sub/Yo'q.mht"},
  };
  for (const Named& n : named) {
    std::string said = Text(n.uri, n.document);
    EXPECT_NE(said.find(n.says), std::string::npos) << said;
    EXPECT_EQ(said.find(book_.Path()), std::string::npos) << "not the whole path on this machine: " << said;
  }
  // This test writes no bob3.html: the name comes from the address alone.
  EXPECT_EQ(server_.NameInBook(File("File/sub/bob3.html")), "File/sub/bob3.html");
  EXPECT_EQ(server_.NameInBook(Part("File/Mundarija.mht", "http://example.com/a.html")), "File/Mundarija.mht");
  // A file nowhere near the book is named by its last part only, so the page does not show where
  // it lies.
  EXPECT_EQ(server_.NameInBook(FormatBookAddress({BookAddress::Kind::File, "/etc/passwd", {}, {}, {}})), "passwd");
  EXPECT_EQ(server_.NameInBook("about:blank"), "about:blank");
}

// What a folder the reader may not enter holds is not said to be missing: its page cannot be read.
TEST_F(Server, AFileInAFolderTheReaderMayNotEnterCannotBeRead) {
  book_.Write("File/yopiq/Bob.html", "<p>b</p>");
  // Lets the child below, which may run as another user, pass through the test's folder, so that
  // File/yopiq is the only one that stops it.
  ASSERT_EQ(chmod(book_.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(In("File/yopiq").c_str(), 0), 0);
  int said[2];
  ASSERT_EQ(pipe(said), 0);
  // The rights are given up in a child process because a process that has dropped root cannot take
  // it back, and the tests after this one may need it.
  const pid_t reader = fork();
  // The groups go before the user, since changing them takes the rights that the last step gives
  // up. An exit status of 2 means the rights could not be dropped.
  if (reader == 0) {
    // A reader of no rights of its own: root may enter any folder.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
      _exit(2);
    const std::string text = Text(File("File/yopiq/Bob.html"));
    // _exit leaves at once, without running destructors or the rest of the test in the child,
    // which would otherwise act on the folder the parent still uses. Status 3 means the text did
    // not get through whole.
    _exit(write(said[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 3);
  }
  // Unless the parent closes its copy of the writing end, the read loop below never sees the end
  // of the pipe, even after the child is gone.
  close(said[1]);
  std::string text;
  char buffer[4096];
  // Reads until the child closes the pipe and only then waits for it, so a child with much to say
  // cannot get stuck on a full pipe.
  for (ssize_t got; (got = read(said[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(said[0]);
  int status = 0;
  waitpid(reader, &status, 0);
  // Restored before the checks, because the ASSERT below may end the test and the folder has to be
  // accessible again either way.
  chmod(In("File/yopiq").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(text.find("Faylni o\xCA\xBBqib bo\xCA\xBBlmadi."), std::string::npos) << text;
  // The other half of the rule: a path that may not be looked into is not proof that the file is
  // missing.
  EXPECT_EQ(text.find("File not found"), std::string::npos) << text;
}

}  // namespace
