// The check's findings, book by book: each case is a small book, a good one with one thing
// wrong, and the findings expected of it, no more and no fewer. None of this needs a display.

#include <glib.h>
#include <gtest/gtest.h>
#include <json-glib/json-glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "BookCheck.h"
#include "ReportOutput.h"
#include "TempFolder.h"

namespace {

// What stands in for a file in a case: its bytes, or one of these.
constexpr char kFifo[] = "<fifo>";
// Looked for only at the start of a content; all that follows goes to symlink as it stands, with
// no <book> replaced in it. A relative target counts from the folder the link lies in: "<link>.."
// laid at File/d/yuqori leads back to File, so File/d/yuqori/d/bob.html is File/d/bob.html once
// more.
constexpr char kLinkTo[] = "<link>";  // followed by the link's target
// Has a meaning only in a case's changes, which are laid second: it takes away a file the good
// book has already put there. Like the fifo's marker it must be the whole content, since within a
// longer text it is plain text.
constexpr char kRemoved[] = "<removed>";
// Within a file's bytes, the book's folder.
constexpr char kBook[] = "<book>";

// An archive's text as its producers write it, with CR LF ending each line; `lf` written with
// line feeds alone, as some tools leave it.
std::string Crlf(const std::string& lf) {
  // Each line feed grows to two bytes and every other byte passes unchanged, so "a\nb" becomes
  // "a\r\nb". Callers write their text with line feeds alone: a "\r\n" given here would come out
  // as "\r\r\n" and spoil the archive's blank lines, which divide headers from content.
  std::string text;
  // Both arms of the choice have to meet in one type, hence a string of one character rather than
  // the character itself.
  for (char c : lf) text += c == '\n' ? "\r\n" : std::string(1, c);
  return text;
}

constexpr char kArchiveHead[] =
    "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n--b\n"
    "Content-Type: text/html; charset=utf-8\nContent-Location: http://example.com/m.html\n\n";

// Its page begins on the archive's line 8.
std::string Archive(const std::string& page, const std::string& moreParts = "") {
  // The line feed after the page puts whatever follows on a line of its own, as a delimiter must
  // be. For the same reason `moreParts` has to begin with "--b" and end with a line feed. With a
  // page of one line on 8, a second part's delimiter is on 9 and its headers start on 10; with
  // three headers and a blank line its content is on 14, where the case of base64 junk expects its
  // finding.
  return Crlf(kArchiveHead + page + "\n" + moreParts + "--b--\n");
}

std::string Page(const std::string& body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>\n<body>\n" + body + "\n</body></html>\n";
}

// A book with nothing wrong: the start page leads to the other three.
std::map<std::string, std::string> GoodBook() {
  return {{"File/Index.html", Page("<a href=\"Mundarija.mht\">m</a> <a href=\"Adabiyotlar.html\">a</a>\n"
                                   "<a href=\"MuALLIFLAR.html\">m</a>")},
          {"File/Mundarija.mht",
           Archive("<a href=\"Index.html\">bosh</a><img src=\"p.png\">",
                   "--b\nContent-Type: image/png\nContent-Location: http://example.com/p.png\n\npng\n")},
          {"File/Adabiyotlar.html", Page("<p>Adabiyotlar</p>")},
          {"File/MuALLIFLAR.html", Page("<p>Mualliflar</p>")}};
}

// One row of the table, and one test. A row tells only what differs from the good book, so
// whatever it does not mention is laid as GoodBook gives it.
struct Case {
  // Also the test's name once its other characters are turned to underscores, so two names must
  // differ in more than punctuation.
  const char* name;
  // Keys are paths from the book's folder, not from File. A path the good book has is replaced, a
  // new one is added, and the files are laid in the order of their names.
  std::map<std::string, std::string> changes;  // over the good book
  // Written just as Key spells a finding. A "|" after the first file gives a second file that may
  // stand in its place, for the same code.
  std::set<std::string> expected;              // "code file:line:column", where there are
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Case.
// Without it a failure would print the case as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The one spelling in which findings and expectations are compared. A line or column of 0 means
// that there is none and is left out: a whole archive gives "archive-damaged File/Mundarija.mht",
// a style sheet in base64 is known only by its line, "File/Mundarija.mht:19", and a reference in a
// page has both, "File/Adabiyotlar.html:4:10".
std::string Key(const Finding& finding) {
  return finding.code + " " + finding.file + (finding.line ? ":" + std::to_string(finding.line) : "") +
         (finding.column ? ":" + std::to_string(finding.column) : "");
}

// Called twice on one folder, first with the good book and then with the case's changes, the
// second call writing over the first. It returns nothing because ASSERT_EQ can be used only in a
// function that returns void.
void Lay(const TempFolder& book, const std::map<std::string, std::string>& files) {
  for (const auto& [path, content] : files) {
    // The system calls below need the whole path, whereas TempFolder's Write is given the path
    // within the book. Neither mkfifo nor symlink makes a missing folder, so a link in a subfolder
    // needs a file sorted before it there: File/d/bob.html is laid before File/d/yuqori.
    const std::string full = book.Path() + "/" + path;
    if (content == kRemoved) {
      unlink(full.c_str());
    } else if (content == kFifo) {
      // Fails if the name is taken, so a fifo can only be a new file of a case. No one ever writes
      // to it: a check that opened it for reading in the usual, blocking way would wait forever,
      // and the test would hang rather than fail.
      ASSERT_EQ(mkfifo(full.c_str(), 0600), 0);
    } else if (content.rfind(kLinkTo, 0) == 0) {
      // sizeof counts the closing zero byte, so 7 - 1 = 6 characters of "<link>" are dropped and
      // the rest is the target. The target need not exist, which is how the case of a dangling
      // link is made.
      ASSERT_EQ(symlink(content.substr(sizeof kLinkTo - 1).c_str(), full.c_str()), 0);
    } else {
      // The map's content is const and shared by the table, so the folder's path is put into a
      // copy.
      std::string bytes = content;
      for (size_t at; (at = bytes.find(kBook)) != std::string::npos;) bytes.replace(at, sizeof kBook - 1, book.Path());
      book.Write(path, bytes);
    }
  }
}

const Case kCases[] = {
    {"a good book", {}, {}},
    {"missing targets",
     {{"File/Adabiyotlar.html", Page("<a href=\"Yoq.html\">x</a>\n<img src=\"rasm/yoq.png\">")}},
     {"missing-target File/Adabiyotlar.html:4:10", "missing-target File/Adabiyotlar.html:5:11"}},
    {"found only by letter case",
     {{"File/Adabiyotlar.html", Page("<a href=\"bob1.HTML\">x</a>")}, {"File/Bob1.html", Page("1")}},
     {"letter-case File/Adabiyotlar.html:4:10"}},
    {"found only through a backslash or a windows-1251 name",
     {{"File/Adabiyotlar.html", Page("<a href=\"bob\\Bob1.html\">x</a>\n<img src=\"%C0%E1.png\">")},
      {"File/bob/Bob1.html", Page("<a href=\"..\\Index.html\">bosh</a>")},
      {"File/\xD0\x90\xD0\xB1.png", "png"}},
     {"backslash File/Adabiyotlar.html:4:10", "windows-1251-name File/Adabiyotlar.html:5:11",
      "backslash File/bob/Bob1.html:4:10"}},
    {"a start page missing, another in other letter case",
     {{"File/MuALLIFLAR.html", kRemoved}, {"File/Adabiyotlar.html", kRemoved}, {"File/adabiyotlar.html", Page("a")}},
     {"start-page-missing File/MuALLIFLAR.html", "missing-target File/Index.html:5:10",
      "letter-case File/Index.html:4:40", "letter-case File/Adabiyotlar.html"}},
    {"leaving the book",
     {{"File/Adabiyotlar.html",
       Page("<a href=\"https://example.invalid/\">web</a>\n<img src=\"http://example.invalid/p.png\">\n"
            "<a href=\"../kitob\">up</a>")}},
     {"web-link File/Adabiyotlar.html:4:10", "outside-resource File/Adabiyotlar.html:5:11",
      "outside-file File/Adabiyotlar.html:6:10"}},
    {"an empty start page, an empty chapter",
     {{"File/Adabiyotlar.html", ""},
      {"File/MuALLIFLAR.html", Page("<a href=\"Bob1.html\">1</a>")},
      {"File/Bob1.html", ""}},
     {"empty-page File/Adabiyotlar.html", "empty-page File/Bob1.html"}},
    {"pages nothing leads to",
     {{"File/Yolgiz.html", Page("x")}, {"File/bob/Ichki.htm", Page("y")}},
     {"unreachable File/Yolgiz.html", "unreachable File/bob/Ichki.htm"}},
    {"what an archive lacks and what it never uses",
     {{"File/Mundarija.mht",
       Archive("<img src=\"yoq.png\">\n<img src=\"cid:yoq@x\">\n<a href=\"Bob1.html\">1</a><a href=\"Yana.html\">2</a>",
               "--b\nContent-Type: image/png\nContent-Location: http://example.com/ortiqcha.png\n\npng\n")},
      {"File/Bob1.html", Page("<a href=\"Index.html\">bosh</a>")}},
     {"not-in-archive File/Mundarija.mht:8:11", "not-in-archive File/Mundarija.mht:9:11",
      "missing-target File/Mundarija.mht:10:35", "part-never-used File/Mundarija.mht"}},
    // Counted in the archive's own text, where the publisher looks: a page in quoted-printable
    // joins written lines at its soft line breaks and writes escapes, a style sheet in base64
    // is told at its first line.
    {"lines of an archive's encoded parts",
     {{"File/Mundarija.mht",
       Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n--b\n"
            "Content-Type: text/html\nContent-Transfer-Encoding: quoted-printable\n"
            "Content-Location: http://example.com/m.html\n\n"
            "<link rel=3Dstylesheet href=3Du.css><p>a very long paragraph that its writer =\n"
            "broke with soft line breaks =\nonce and <img src=3Dyoq3.png> again</p>\n<img src=3D\"yoq.png\">\n"
            "<a href=3D\"Index.html\">b</a>\n"
            "--b\nContent-Type: text/css\nContent-Location: http://example.com/u.css\n"
            "Content-Transfer-Encoding: base64\n\nYm9keSB7fQpwIHsgYmFja2dyb3VuZDogdXJsKHlvcTIucG5nKSB9Cg==\n--b--\n")}},
     {"not-in-archive File/Mundarija.mht:11:21", "not-in-archive File/Mundarija.mht:12:13",
      "not-in-archive File/Mundarija.mht:19"}},
    // As the viewer reads them: what an archive's page names on its maker's disk through File,
    // itself or under its <base>, is the book's own file beyond that folder.
    {"an archive's references to its maker's disk",
     {{"File/Mundarija.mht",
       Archive("<img src=\"file:///C:/Kitob/File/fon.png\">\n<img src=\"C:\\Kitob\\File\\yoq.png\">\n"
               "<a href=\"file:///D:/x/File/Index.html\">b</a>\n<img src=\"file:///C:/Kitob/fon.png\">")},
      {"File/Adabiyotlar.html", Page("<a href=\"Asosli.mht\">a</a>")},
      {"File/Asosli.mht",
       Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n--b\n"
            "Content-Type: text/html\nContent-Location: http://example.com/a.html\n\n"
            "<base href=\"file:///C:/Kitob/File/\"><img src=\"fon.png\">\n<a href=\"yoq.html\">y</a>\n"
            "--b--\n")},
      {"File/fon.png", "png"}},
     {"missing-target File/Mundarija.mht:9:11", "not-in-archive File/Mundarija.mht:11:11",
      "missing-target File/Asosli.mht:9:10"}},
    {"a part named as its maker wrote it",
     {{"File/Mundarija.mht",
       Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n--b\nContent-Type: text/html\n"
            "Content-Location: http://example.com/a/b/m.html\n\n<img src=\"../../x/p.png\">\n"
            "--b\nContent-Type: image/png\nContent-Location: ../../x/p.png\n\npng\n--b--\n")}},
     {}},
    {"a word processor's own files, named for the program that made them",
     {{"File/Mundarija.mht",
       Archive(
           "<link rel=File-List href=\"m_files/filelist.xml\">\n<link rel=themeData href=\"m_files/themedata.thmx\">\n"
           "<link rel=colorSchemeMapping href=\"m_files/colorschememapping.xml\">\n"
           "<link rel=Edit-Time-Data href=\"m_files/yoq.mso\">",
           "--b\nContent-Type: text/xml\nContent-Location: http://example.com/m_files/filelist.xml\n\n<xml/>\n"
           "--b\nContent-Type: application/vnd.ms-officetheme\n"
           "Content-Location: http://example.com/m_files/themedata.thmx\n\nPK\n"
           "--b\nContent-Type: text/xml\nContent-Location: http://example.com/m_files/colorschememapping.xml\n\n<a/>\n")},
      {"File/Adabiyotlar.html", Page("<link rel=File-List href=\"Adabiyotlar_files/filelist.xml\">")}},
     {}},
    {"a part another of its address hides",
     {{"File/Mundarija.mht",
       Archive("<img src=\"p.png\">",
               "--b\nContent-Type: image/png\nContent-Location: http://example.com/p.png\n\npng\n"
               "--b\nContent-Type: image/png\nContent-Location: http://example.com/p.png\n\ngif\n")}},
     {"part-shadowed File/Mundarija.mht"}},
    {"links to a place in a page",
     {{"File/Adabiyotlar.html",
       Page("<a href=\"Bob1.html#bob\">1</a>\n<a href=\"Bob1.html#yoq\">2</a>\n<a href=\"Bob1.html#eski\">3</a>\n"
            "<a href=\"Bob1.html#%D0%B1\">4</a>\n<a href=\"Bob1.html#top\">5</a>\n<a href=\"Mundarija.mht#m\">6</a>")},
      {"File/Bob1.html", Page("<h1 id=\"bob\">Bob</h1><a name=\"eski\"></a><p id=\"\xD0\xB1\">b</p>"
                              "<noscript><p id=\"yoq\"></p></noscript>")},
      {"File/Mundarija.mht",
       Archive("<a href=\"b.html#bor\">b</a>\n<a href=\"b.html#yoq\">y</a><a href=\"Index.html\">i</a>",
               "--b\nContent-Type: text/html\nContent-Location: http://example.com/b.html\n\n<p id=bor>b</p>\n")}},
     {"missing-anchor File/Adabiyotlar.html:5:10", "missing-anchor File/Mundarija.mht:9:10"}},
    {"a damaged archive",
     {{"File/Mundarija.mht", Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n"
                                  "----b\nContent-Type: text/html\n\n<p>x</p>\n--b--\n")}},
     {"archive-damaged File/Mundarija.mht"}},
    // What the viewer's reader mends, each as what it is.
    {"an archive whose delimiters are one dash short",
     {{"File/Mundarija.mht", Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n"
                                  "-b\nContent-Type: text/html\n\n<p>x</p>\n--b--\n")}},
     {"archive-delimiter-dashes File/Mundarija.mht"}},
    {"an archive whose boundary names another",
     {{"File/Mundarija.mht", Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"a\"\n\n"
                                  "--b\nContent-Type: text/html\n\n<p>x</p>\n--b--\n")}},
     {"archive-boundary-mismatch File/Mundarija.mht"}},
    {"an archive with a byte-order mark and blank lines before its headers",
     {{"File/Mundarija.mht", "\xEF\xBB\xBF\r\n" + Archive("<a href=\"Index.html\">bosh</a>")}},
     {"archive-byte-order-mark File/Mundarija.mht", "archive-blank-lines-first File/Mundarija.mht"}},
    {"an archive written with line feeds alone",
     {{"File/Mundarija.mht", kArchiveHead + std::string("<a href=\"Index.html\">bosh</a>\n--b--\n")}},
     {"archive-lf-line-ends File/Mundarija.mht"}},
    {"an archive cut short",
     {{"File/Mundarija.mht",
       Crlf(kArchiveHead + std::string("<img src=\"p.png\">\n--b\nContent-Type: image/png\n"
                                       "Content-Location: http://example.com/p.png\nContent-Transfer-Encoding: "
                                       "base64\n\niVBORw0KGgo"))}},
     {"archive-unclosed File/Mundarija.mht"}},
    {"junk in an archive's base64",
     {{"File/Mundarija.mht", Archive("<img src=\"p.png\">",
                                     "--b\nContent-Type: image/png\nContent-Location: http://example.com/p.png\n"
                                     "Content-Transfer-Encoding: base64\n\niVBORw0K!!Ggo*\n")}},
     {"archive-base64-junk File/Mundarija.mht:14"}},
    {"an archive with no page",
     {{"File/Mundarija.mht", Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n"
                                  "--b\nContent-Type: application/zip\n\nzip\n--b--\n")}},
     {"archive-no-page File/Mundarija.mht"}},
    {"character sets",
     {{"File/Adabiyotlar.html",
       "<p>O\xe7"
       "bek</p>"},
      {"File/MuALLIFLAR.html", "<meta charset=\"windows-1251\"><meta charset=\"koi8-r\"><p>\xc1\xee\xf8</p>"}},
     {"charset-undeclared File/Adabiyotlar.html", "charset-conflict File/MuALLIFLAR.html"}},
    // Names that differ, of encodings that read the page alike, conflict in nothing a reader sees.
    {"charset names read as the encodings they name",
     {{"File/Adabiyotlar.html", "<meta charset=\"us-ascii\"><meta charset=\"utf-8\"><p>plain ASCII</p>"},
      {"File/MuALLIFLAR.html",
       "<meta charset=\"ISO-8859-1\"><meta charset=\"windows-1252\"><p>O\xe7"
       "bek</p>"},
      {"File/Mundarija.mht", Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n--b\n"
                                  "Content-Type: text/html; charset=utf-16\nContent-Transfer-Encoding: base64\n"
                                  "Content-Location: http://example.com/m.html\n\n//48AHAAPgB4ADwALwBwAD4A\n--b--\n")}},
     {}},
    {"a charset the bytes are not",
     {{"File/Adabiyotlar.html", "<meta charset=\"utf-8\"><p>\xce\xe7\xe1\xe5\xea</p>"},
      {"File/MuALLIFLAR.html", "<meta charset=\"windows-1251\"><p>\xd0\x9e\xd0\xb7\xd0\xb1\xd0\xb5\xd0\xba</p>"}},
     {"charset-garbled File/Adabiyotlar.html", "charset-garbled File/MuALLIFLAR.html"}},
    {"what no reader's view loads",
     {{"File/Adabiyotlar.html",
       Page("<!--[if !IE]><!--><img src=\"yoq1.png\"><!--<![endif]-->\n<![if !IE]><img src=\"yoq2.png\"><![endif]>\n"
            "<noscript><img src=\"yoq3.png\"></noscript>\n<template><img src=\"yoq4.png\"></template>\n"
            "<textarea><img src=\"yoq5.png\"></textarea>\n<!--[if lt IE 5]><a href=\"yoq6.html\">x</a><![endif]-->")}},
     {}},
    {"what the old engine's branch loads, on its own line",
     {{"File/Adabiyotlar.html",
       Page("<!--[if !IE]><!-->\n<p>boshqa</p>\n<!--<![endif]-->\n<!--[if IE]>\n<img src=\"yoq.png\">\n<![endif]-->\n"
            "<![if IE 7]><img src=\"yoq7.png\"><![endif]>")}},
     {"missing-target File/Adabiyotlar.html:8:11", "missing-target File/Adabiyotlar.html:10:23"}},
    // A column counts the characters of the line as written: a code page's letters one each,
    // and a line ended by a carriage return alone is a line.
    {"columns in a code page's line after a carriage return",
     {{"File/Adabiyotlar.html",
       "<html><head><meta charset=\"windows-1251\"></head>\r<body><p>\xd1\xe0\xeb\xee\xec "
       "<img src=\"yoq.png\"></p></body></html>"}},
     {"missing-target File/Adabiyotlar.html:2:26"}},
    {"a page's icon the viewer never shows",
     {{"File/Adabiyotlar.html",
       Page(
           "<link rel=\"shortcut icon\" href=\"favicon.ico\">\n<link rel=\"icon\" href=\"http://example.invalid/i.png\">")}},
     {"missing-icon File/Adabiyotlar.html:4:33", "missing-icon File/Adabiyotlar.html:5:24"}},
    {"special files and links out of File",
     {{"File/quvur.html", kFifo},
      {"File/parol.html", std::string(kLinkTo) + "/etc/passwd"},
      {"File/yoq.png", std::string(kLinkTo) + "hech-narsa.png"},
      {"File/Adabiyotlar.html", Page("<a href=\"quvur.html\">q</a>\n<a href=\"parol.html\">p</a>")}},
     {"special-file File/quvur.html", "special-target File/Adabiyotlar.html:4:10", "link-out-of-file File/parol.html",
      "outside-file File/Adabiyotlar.html:5:10", "dangling-link File/yoq.png"}},
    {"names a medium would change",
     {{"File/savol?.png", "png"}, {"File/Rasm.png", "png"}, {"File/rasm.PNG", "png"}},
     {"name-not-portable File/savol?.png", "names-differ-by-case File/rasm.PNG|File/Rasm.png"}},
    {"documents and media",
     {{"File/qollanma.pdf", "%PDF-1.4\n"},
      {"File/Adabiyotlar.html", Page("<a href=\"hujjat.doc\">d</a>\n<video src=\"film.webm\"></video>\n"
                                     "<a href=\"qollanma.pdf\">p</a>\n<a href=\"ornat.exe\">o</a>\n"
                                     "<a href=\"film.avi\">f</a>")},
      {"File/film.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16)},
      {"File/ornat.exe", "MZ\x90"},
      {"File/hujjat.doc", "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"},
      {"File/film.webm", "\x1a\x45\xdf\xa3"}},
     {"document File/Adabiyotlar.html:4:10", "media-decoder File/Adabiyotlar.html:5:13",
      "program File/Adabiyotlar.html:7:10", "media-offered File/Adabiyotlar.html:8:10"}},
    {"style sheets and what they use",
     {{"File/Adabiyotlar.html",
       Page("<link rel=\"stylesheet\" href=\"uslub.css\">\n<p style=\"background: url(yoq.gif)\">x</p>")},
      {"File/uslub.css", "body {\n  background: url('fon.png');\n}\n@import \"yoq.css\";\n"},
      {"File/fon.png", "png"}},
     {"missing-target File/Adabiyotlar.html:5:27", "missing-target File/uslub.css:4:10"}},
    // A page's own are handed to the view as the book's addresses, a style sheet's are not.
    {"file: references as the viewer takes them",
     {{"File/Adabiyotlar.html",
       Page("<img src=\"file://<book>/File/fon.png\">\n<a href=\"file:///C:/Kitob/bob.html\">c</a>\n"
            "<link rel=\"stylesheet\" href=\"uslub.css\">")},
      {"File/fon.png", "png"},
      {"File/uslub.css", "p{background:url(file://<book>/File/fon.png)}\n"}},
     {"web-link File/Adabiyotlar.html:5:10", "outside-resource File/uslub.css:1:18"}},
    {"a charset declared too late to count",
     {{"File/Adabiyotlar.html", "<html><body><p>" + std::string(2000, 'x') +
                                    "</p><meta charset=\"utf-8\"><p>O\xe7"
                                    "bek</p></body></html>"}},
     {"charset-undeclared File/Adabiyotlar.html"}},
    // By what the files hold: a font is not a picture, a page of plain words is a page.
    {"pictures the view draws broken, files that hold no page",
     {{"File/Adabiyotlar.html",
       Page("<img src=\"bosh.png\">\n<img src=\"MuALLIFLAR.html\">\n<img src=\"chizma.wmf\">\n"
            "<p style=\"background:url(chizma.emf)\">x</p>\n<a href=\"rasm.html\">r</a>\n<a href=\"nol.html\">n</a>\n"
            "<img src=\"yaxshi.png\"><a href=\"matn.html\">m</a><link rel=\"stylesheet\" href=\"s.css\">")},
      {"File/bosh.png", ""},
      {"File/chizma.wmf", std::string("\xd7\xcd\xc6\x9a\0\0\0\0", 8)},
      {"File/chizma.emf", std::string("\x01\0\0\0\x6c\0\0\0", 8) + std::string(32, '\0') + " EMF"},
      {"File/rasm.html", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"File/nol.html", std::string(600, '\0')},
      {"File/yaxshi.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"File/matn.html", "Bu sahifada faqat oddiy matn bor."},
      {"File/s.css", "@font-face { font-family: k; src: url(bosh.woff); }\n"},
      {"File/bosh.woff", ""}},
     {"picture-broken File/Adabiyotlar.html:4:11", "picture-broken File/Adabiyotlar.html:5:11",
      "picture-broken File/Adabiyotlar.html:6:11", "picture-broken File/Adabiyotlar.html:7:26",
      "not-a-page File/Adabiyotlar.html:8:10", "nul-page File/nol.html"}},
    // Of the last picture only its beginning was saved.
    {"archive parts the view cannot draw",
     {{"File/Mundarija.mht",
       Archive("<img src=\"p.png\">\n<img src=\"q.png\">\n<img src=\"r.png\">\n<a href=\"Index.html\">i</a>",
               "--b\nContent-Type: image/png\nContent-Location: http://example.com/p.png\n\npng\n"
               "--b\nContent-Type: image/png\nContent-Transfer-Encoding: x-gzip64\n"
               "Content-Location: http://example.com/q.png\n\niVBORw0KGgo=\n"
               "--b\nContent-Type: image/png\nContent-Transfer-Encoding: base64\n"
               "Content-Location: http://example.com/r.png\n\niVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1Pe\n")}},
     {"part-encoding-unknown File/Mundarija.mht:9:11", "picture-cut-off File/Mundarija.mht:10:11"}},
    // As the book's media script replaces them: an object's own <embed> goes with it, and an
    // animation with a fallback of the page's own is left to show it.
    {"the old engine's players",
     {{"File/Adabiyotlar.html",
       Page("<embed src=\"kino.swf\" width=\"200\" height=\"150\">\n"
            "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"><param name=\"movie\" "
            "value=\"kino2.swf\"><embed src=\"yoq.swf\"></object>\n"
            "<object classid=\" clsid:D27CDB6E-AE6D-11CF-96B8-444553540000 \"><param name=\"Movie\" "
            "value=\"yoq2.swf\"><p>Flash yoʻq</p></object>\n"
            "<object classid=\"CLSID:6BF52A52-394A-11D3-B153-00C04F79FAA6\"><param name=\"URL\" "
            "value=\"kuy.wma\"></object>\n"
            "<object classid=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\"><param name=\"FileName\" "
            "value=\"yoq.wmv\"></object>\n"
            "<object data=\"chizma.svg\" type=\"image/svg+xml\"></object><embed src=\"film.avi?t=1\">")},
      {"File/kino.swf", "FWS\x06"},
      {"File/kino2.swf", "FWS\x06"},
      {"File/kuy.wma", "0&\xb2\x75\x8e\x66\xcf\x11"},
      {"File/film.avi", "RIFF\x10\0\0\0AVI LIST"},
      {"File/chizma.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"}},
     {"flash File/Adabiyotlar.html:4:13", "flash File/Adabiyotlar.html:5:89",
      "media-decoder File/Adabiyotlar.html:7:87", "missing-target File/Adabiyotlar.html:8:92",
      "media-decoder File/Adabiyotlar.html:9:69"}},
    // Each time round under a longer path, the same page with the same picture missing.
    {"a link to a folder above it",
     {{"File/Adabiyotlar.html", Page("<a href=\"d/bob.html\">d</a>")},
      {"File/d/bob.html", Page("<a href=\"yuqori/d/bob.html\">yuqori</a>\n<img src=\"yoq.png\">")},
      {"File/d/yuqori", std::string(kLinkTo) + ".."}},
     {"missing-target File/d/bob.html:5:11"}},
    {"a background sound the book's script plays",
     {{"File/Adabiyotlar.html", Page("<bgsound src=\"yoq.mid\">")}},
     {"missing-target File/Adabiyotlar.html:4:15"}},
};

// The manual's list of finding codes, each with its level: ".BR missing-target \" (\" xato )".
std::map<std::string, std::string> ManualCodes() {
  // If the manual cannot be opened no line is read and the map stays empty; the first finding
  // looked up in it then fails its test.
  std::ifstream manual(MANUAL);
  std::map<std::string, std::string> codes;
  // Only a line that has this form from end to end is an entry, so other uses of .BR in the manual
  // are passed over. From the line for missing-target the first group takes "missing-target" and
  // the second "xato". An entry with another level word or a trailing space would not be listed,
  // and its code would be reported as absent from the manual.
  const std::regex entry(R"(^\.BR ([a-z0-9-]+) " \(" (xato|ogohlantirish|eslatma) \)$)");
  std::smatch match;
  for (std::string line; std::getline(manual, line);) {
    // The match points into `line` rather than holding copies, so its groups are used before the
    // next line is read.
    if (std::regex_match(line, match, entry)) {
      // A code listed twice fails here, even at the same level. The first entry is the one kept,
      // and reading goes on, so that all such codes are named at once.
      EXPECT_TRUE(codes.emplace(match[1], match[2]).second) << match[1];
    }
  }
  return codes;
}

// Every code the JSON report carries is in the manual, at the level the manual gives it.
void ExpectCodesInManual(const Report& report) {
  // Read once for the whole run, at the first call. A code the manual lists twice is therefore
  // reported in whichever test comes here first.
  static const std::map<std::string, std::string> manual = ManualCodes();
  // From the severity in the JSON to the manual's word for it. A severity that is not among these
  // three makes at() throw below, which also fails the test.
  static const std::map<std::string, std::string> kLevels = {
      {"error", "xato"}, {"warning", "ogohlantirish"}, {"note", "eslatma"}};
  // The parser owns the tree, and the array, objects and strings taken from it below are only
  // borrowed. It is released on every way out, including the early return of an ASSERT.
  g_autoptr(JsonParser) parser = json_parser_new();
  const std::string json = ReportJson(report);
  // The length of -1 has the text read up to its closing zero byte. Stopping here on a failure
  // matters, as there would be no root to take the findings from.
  ASSERT_TRUE(json_parser_load_from_data(parser, json.c_str(), -1, nullptr));
  JsonArray* findings = json_object_get_array_member(json_node_get_object(json_parser_get_root(parser)), "findings");
  for (guint i = 0; i < json_array_get_length(findings); ++i) {
    JsonObject* finding = json_array_get_object_element(findings, i);
    const std::string code = json_object_get_string_member(finding, "code");
    auto listed = manual.find(code);
    // Has to end the function, not merely note a failure, since the next line reads through the
    // iterator and end() points at nothing. It names the first unlisted code and leaves the
    // findings after it unlooked at.
    ASSERT_NE(listed, manual.end()) << code << " is not in the manual's FINDINGS";
    // For missing-target, which the manual gives as "xato", the JSON has to say "error".
    EXPECT_EQ(listed->second, kLevels.at(json_object_get_string_member(finding, "severity"))) << code;
  }
}

// Has no state of its own; it is there to carry the Case, which the test reads through GetParam.
class BookCheck : public testing::TestWithParam<Case> {};

// Lays the good book, then the changes, runs the check once on the result and compares the
// findings with the row's as two collections of keys. The order in which the check reports them
// plays no part.
TEST_P(BookCheck, FindsWhatIsWrongAndNothingElse) {
  TempFolder book("checker");
  Lay(book, GoodBook());
  Lay(book, GetParam().changes);
  Report report = CheckBook(book.Path());
  // A case may expect any finding, but never that the folder is no book at all; that is tested
  // apart, below.
  ASSERT_TRUE(report.isBook);
  ExpectCodesInManual(report);
  // Counts repeats, unlike the set in the row. A finding reported twice at one place is thus one
  // too many and fails, which matters where one page can be reached by several paths.
  std::multiset<std::string> found;
  for (const Finding& finding : report.findings) {
    found.insert(Key(finding));
    // The texts themselves are not compared, only that neither is left empty, whatever the code.
    EXPECT_FALSE(finding.said.empty()) << Key(finding);
    EXPECT_FALSE(finding.detail.empty()) << Key(finding);
  }
  // Built after `found`, because an entry with two spellings is settled by what was found.
  std::multiset<std::string> expected;
  for (const std::string& key : GetParam().expected) {
    // Either of two spellings, where the order a folder lists its names decides which.
    size_t bar = key.find('|');
    // The usual entry has one spelling and goes in as it is.
    if (bar == std::string::npos) {
      expected.insert(key);
      continue;
    }
    // The code with the space after it, to be put before the second file. From
    // "names-differ-by-case File/rasm.PNG|File/Rasm.png" this takes "names-differ-by-case ", and
    // the line below makes "names-differ-by-case File/Rasm.png" of it.
    std::string code = key.substr(0, key.find(' ') + 1);
    std::string other = code + key.substr(bar + 1);
    // Exactly one of the two goes in, so a check that reports both files fails. When neither was
    // found the first spelling is expected, and the failure shows that one as lacking.
    expected.insert(found.count(other) ? other : key.substr(0, bar));
  }
  EXPECT_EQ(found, expected);
}

// Makes one test of each row. GoogleTest takes only ASCII letters, digits and underscores in such
// a name and wants no two alike, so "a good book" is run as "a_good_book".
INSTANTIATE_TEST_SUITE_P(Books, BookCheck, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case>& info) {
  std::string name;
  // Goes byte by byte and, with GLib's function, without regard to the locale, so a letter outside
  // ASCII would become one underscore for each of its bytes.
  for (const char* c = info.param.name; *c; ++c) name += g_ascii_isalnum(*c) ? *c : '_';
  return name;
});

// The same book is named in three ways and has to come out without findings each time. Then three
// paths that are no book have to give a single finding that says so.
TEST(BookCheckFolders, TheBookItsFileFolderOrAPageButNothingElse) {
  TempFolder book("checker");
  Lay(book, GoodBook());
  EXPECT_TRUE(CheckBook(book.Path()).findings.empty());
  EXPECT_TRUE(CheckBook(book.Path() + "/File").findings.empty());
  EXPECT_TRUE(CheckBook(book.Path() + "/File/Index.html").findings.empty()) << "a page stands for its book";
  // Written only after the three checks above, which thus see the good book alone. It makes a
  // folder that exists but holds no book.
  book.Write("bosh/hech.txt", "x");
  // In turn a folder with no book in it, a file that is not a page, and a path where there is
  // nothing.
  for (const std::string& folder : {book.Path() + "/bosh", book.Path() + "/bosh/hech.txt", book.Path() + "/yoq"}) {
    Report report = CheckBook(folder);
    EXPECT_FALSE(report.isBook) << folder;
    // Ends the test when the count is wrong, because the next line reads the first finding and
    // there might be none.
    ASSERT_EQ(report.findings.size(), 1u) << folder;
    EXPECT_EQ(report.findings[0].code, "not-a-book");
    ExpectCodesInManual(report);
  }
}

// Runs the check on the book at SAMPLE_BOOK as it lies on the disk, with nothing laid or changed
// by the test.
TEST(BookCheckFolders, TheSampleBookIsClean) {
  Report report = CheckBook(SAMPLE_BOOK);
  ASSERT_TRUE(report.isBook);
  // Each finding is a failure of its own with its place and detail, so one run shows all there is
  // to mend in the sample rather than just a count.
  for (const Finding& finding : report.findings) ADD_FAILURE() << Key(finding) << ": " << finding.detail;
}

}  // namespace
