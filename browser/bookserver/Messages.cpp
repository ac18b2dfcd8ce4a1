/*
 * Builds the texts and HTML pages that tell the reader what went wrong or what happens next. A
 * message is one string, an Uzbek sentence and an English detail joined by a newline: Saying joins
 * them, and Split parts them again when a page is made. Page fills the one template and escapes
 * whatever it is given except moreHtml, whose makers must escape for themselves.
 */
#include "Messages.h"

#include <glib.h>
#include <sys/stat.h>

// The result is valid UTF-8 even when the file name is not, with substitute characters where
// needed. It is for showing, and may no longer name the file.
std::string DisplayName(const std::string& filename) {
  g_autofree char* name = g_filename_display_name(filename.c_str());
  return name;
}

std::string DisplayBasename(const std::string& filename) {
  g_autofree char* name = g_filename_display_basename(filename.c_str());
  return name;
}

namespace messages {

namespace {

// Quotes are escaped as well as "<", ">" and "&", so the result fits both between tags and inside
// a quoted attribute.
std::string Escaped(const std::string& text) {
  g_autofree char* escaped = g_markup_escape_text(text.c_str(), -1);
  return escaped;
}

// The sentence must hold no newline of its own, because Split cuts at the first one. The detail
// may hold more.
std::string Saying(const std::string& sentence, const std::string& detail) { return sentence + "\n" + detail; }

struct Said {
  std::string sentence;
  std::string detail;
};

Said Split(const std::string& joined) {
  size_t newline = joined.find('\n');
  // A text without a newline is taken as detail alone, with an empty sentence. "A\nB\nC" gives the
  // sentence "A" and the detail "B\nC".
  if (newline == std::string::npos) return {"", joined};
  return {joined.substr(0, newline), joined.substr(newline + 1)};
}

// The one page template: a heading, the name of what it is about, what happened, the
// technical detail beneath, and more (a link, a script) at the end.
struct PageText {
  std::string heading;
  std::string name;  // a file or an address; may be empty
  Said said;
  // Goes into the page as it stands, so names and addresses in it have to be escaped beforehand.
  std::string moreHtml;
};

// The script reads the target from the link, so no name has to be quoted
// into script text.
std::string Replacing(const std::string& condition) {
  // The condition is put into the script unescaped, so it must be fixed script text and not
  // something from a book. The element with the id "target" has to stand before the script, which
  // runs as soon as it is read. location.replace keeps this page out of the history, and the hash
  // carries the asked-for fragment along.
  return "<script>if (" + condition +
         ") location.replace(document.getElementById('target').href + location.hash);</script>";
}

// The id is what the script of Replacing looks for, so a page should hold one such link at most.
std::string Link(const std::string& target, const std::string& text) {
  return "<p><a id=\"target\" href=\"" + Escaped(target) + "\">" + Escaped(text) + "</a></p>";
}

// An empty name, sentence or detail leaves out its paragraph altogether. The heading serves as the
// title too.
std::string Page(const PageText& text) {
  std::string body = "<h1>" + Escaped(text.heading) + "</h1>\n";
  if (!text.name.empty()) body += "<p class=\"name\">" + Escaped(text.name) + "</p>\n";
  if (!text.said.sentence.empty()) body += "<p id=\"said\">" + Escaped(text.said.sentence) + "</p>\n";
  if (!text.said.detail.empty()) body += "<p id=\"problem\" class=\"detail\">" + Escaped(text.said.detail) + "</p>\n";
  return "<!DOCTYPE html>\n<html lang=\"uz\"><head><meta charset=\"utf-8\"><title>" + Escaped(text.heading) +
         "</title>\n<style>body{font:16px/1.5 sans-serif;margin:2em;color:#222;background:#fff;"
         "overflow-wrap:anywhere}h1{font-size:1.3em;color:#a00000}.name{font-weight:bold}"
         ".detail{color:#666;font-size:.85em}</style></head>\n<body>" +
         body + text.moreHtml + "</body></html>\n";
}

}  // namespace

// Inside this namespace the function hides the enum of the same name, hence the "::" before the
// type. `systemDetail` means different things: the system's reason for CannotRead, the offending
// line for WrongDelimiter. The other cases do not use it.
std::string ArchiveError(::ArchiveError error, const std::string& systemDetail) {
  switch (error) {
    case ::ArchiveError::None: return {};
    case ::ArchiveError::CannotRead:
      // A \x escape takes in as many hex digits as follow it. Where a letter from a to f or a
      // digit comes right after one, the literal must be split in two there.
      return Saying("Faylni o\xCA\xBBqib bo\xCA\xBBlmadi.", "The file cannot be read: " + systemDetail + ".");
    case ::ArchiveError::Empty: return Saying("Fayl bo\xCA\xBBsh.", "The file is empty.");
    case ::ArchiveError::NotAnArchive:
      return Saying("Bu fayl veb-arxiv ham, veb-sahifa ham emas.",
                    "The file is neither a web archive nor a web page: it has no MIME headers and no HTML.");
    case ::ArchiveError::WrongDelimiter:
      return Saying(
          "Veb-arxiv buzilgan: qismlarini ajratuvchi chiziq noto\xCA\xBBg\xCA\xBBri yozilgan, shu sababli "
          "sahifasini o\xCA\xBBqib bo\xCA\xBBlmaydi.",
          "The line \"" + systemDetail +
              "\" stands where the first part's delimiter is due, but it does not match the boundary "
              "given in the archive's Content-Type.");
    case ::ArchiveError::TooDeep:
      return Saying("Veb-arxiv buzilgan: qismlari bir-birining ichiga " + std::to_string(kDeepestNesting) +
                        " qavatdan ham chuqurroq joylashgan.",
                    "The web archive is damaged: its multiparts nest more than " + std::to_string(kDeepestNesting) +
                        " levels deep.");
  }
  // Reached only for a value that is none of the enumerators; it gives the same empty text as
  // None.
  return {};
}

std::string NoWebPage(size_t partCount) {
  // One part gives "only 1 other part.", none gives "only 0 other parts."
  return Saying("Veb-arxivda ko\xCA\xBBrsatsa bo\xCA\xBBladigan hech narsa yo\xCA\xBBq.",
                "The web archive holds nothing a web view can show, only " + std::to_string(partCount) +
                    (partCount == 1 ? " other part." : " other parts."));
}

std::string NotAFullPath(const std::string& path) {
  return Saying("\xC2\xAB" + path +
                    "\xC2\xBB sahifasini ochib bo\xCA\xBBlmadi: bu to\xCA\xBBliq yo\xCA\xBBl emas, "
                    "dastur o\xCA\xBBz jildini bilolmadi.",
                "Cannot open the page \"" + path + "\": it is not a full path");
}

std::string FileNotFound(const std::string& path) { return Saying("Fayl topilmadi.", "File not found: " + path); }

std::string CannotRead(const std::string& path, const std::string& systemDetail) {
  return Saying("Faylni o\xCA\xBBqib bo\xCA\xBBlmadi.", "Cannot read " + path + ": " + systemDetail);
}

std::string FolderIsNotAPage(const std::string& path) {
  return Saying("Bu sahifa emas, jild.", path + " is a folder, not a page.");
}

std::string NotARegularFile(const std::string& path, mode_t mode) {
  struct Kind {
    const char* uzbek;
    const char* english;
  };
  // `mode` is a stat mode, and the type bits name one kind only, so the order of the tests does
  // not matter. Regular files and folders are not told apart here and would be called special
  // files; callers must sort them out first.
  Kind kind = S_ISFIFO(mode)                   ? Kind{"nomli kanal (FIFO)", "a named pipe (FIFO)"}
              : S_ISSOCK(mode)                 ? Kind{"soket", "a socket"}
              : S_ISCHR(mode) || S_ISBLK(mode) ? Kind{"qurilma fayli", "a device"}
                                               : Kind{"maxsus fayl", "a special file"};
  return Saying(std::string("Bu sahifa emas: bu fayl ") + kind.uzbek +
                    ", uni kitob sahifasi sifatida o\xCA\xBBqib bo\xCA\xBBlmaydi.",
                path + " is " + kind.english + ", not a regular file.");
}

std::string OutsideTheBook(const std::string& path) {
  return Saying("Bu fayl kitob jildidan tashqarida, kitob sahifalari uni ocha olmaydi.",
                path + " lies outside the book's folder, so the book's pages may not open it.");
}

std::string ArchiveIsNotAResource(const std::string& path) {
  return Saying("Veb-arxivni sahifa sifatida ochish mumkin, sahifa ichida ishlatib bo\xCA\xBBlmaydi.",
                path + " is a web archive; it can be opened as a page, not used inside one.");
}

// MissingPage splits this text again for its own page, so the form with one newline matters here
// too.
std::string NotInArchive(const std::string& url, const std::string& archiveName) {
  return Saying(archiveName + " veb-arxivida bu qism yo\xCA\xBBq.",
                url + " is not in the web archive " + archiveName + ".");
}

std::string NotAnAddress() {
  return Saying("Bu manzil kitobga tegishli emas.", "The address is not one this program made.");
}

std::string ProblemPage(const std::string& fileName, const std::string& problem) {
  // `problem` is a joined message such as the functions above return. The file name shows twice,
  // in the heading and beneath it.
  return Page({"Ko\xCA\xBBrsatib bo\xCA\xBBlmadi: " + fileName, fileName, Split(problem), {}});
}

std::string OpeningPage(const std::string& target, const std::string& targetName) {
  // With "true" as the condition the page moves on as soon as the script runs. The link remains
  // for a view that runs no scripts.
  return Page({targetName, {}, {"Ochilmoqda\xE2\x80\xA6", {}}, Link(target, targetName) + Replacing("true")});
}

std::string MissingPage(const std::string& url, const std::string& archiveName, const std::string& target,
                        const std::string& targetName) {
  return Page({archiveName, {}, Split(NotInArchive(url, archiveName)),
               Link(target, targetName) + Replacing("window === window.top")});
}

// Shared by the failed, hung and crashed pages as both heading and title.
std::string FailedPageTitle() { return "Sahifa ochilmadi"; }

std::string FailedPage(const std::string& name, const std::string& reason) {
  Said said = Split(reason);
  // A bare reason such as "Timeout" becomes the small detail line, and this general sentence is
  // put above it so that the reader gets one in Uzbek.
  if (said.sentence.empty()) said.sentence = "Bu sahifani ochib bo\xCA\xBBlmadi.";
  return Page({FailedPageTitle(), name, said, {}});
}

std::string HungPage(const std::string& name) {
  return Page({FailedPageTitle(), name,
               {"Sahifa javob bermay qoldi, shuning uchun u to\xCA\xBBxtatildi. Kitobni yuqoridagi tugmalar bilan "
                "davom ettiring.",
                "The page's web process stopped answering and was ended."},
               {}});
}

// `again` is the address to load once more. There is no Replacing script here, so it is loaded
// only on a click; a page that ends its process each time would otherwise reload without end.
std::string CrashedPage(const std::string& name, const std::string& again) {
  return Page({FailedPageTitle(), name,
               {"Sahifani ko\xCA\xBBrsatayotgan jarayon to\xCA\xBBxtab qoldi.", "The web process ended unexpectedly."},
               Link(again, "Sahifani qayta ochish")});
}

std::string OutsideLinkPage(const std::string& address) {
  // The address is shown as plain text and not as a link, so this page offers no way to follow it.
  return Page({"Kitobdan tashqaridagi havola", address,
               {"Bu havola kitobdan tashqariga, boshqa manzilga olib boradi. Kitob faqat o\xCA\xBBz sahifalarini "
                "ko\xCA\xBBrsatadi, shuning uchun u yerga o\xCA\xBBtilmadi.",
                "Links to addresses outside the book are not followed."},
               {}});
}

std::string DownloadRefusedPage(const std::string& name) {
  return Page({"Faylni ochib bo\xCA\xBBlmaydi",
               name,
               {"Kitob bu faylni ko\xCA\xBBrsata olmaydi va uni saqlamaydi.",
                "This file is not one the viewer shows, and the viewer saves no file."},
               {}});
}

// `open` is the address behind the button, not the file's name. It is escaped here because it goes
// into moreHtml, and its id is "open", so the script of Replacing would not find it.
std::string OpenWithProgramPage(const std::string& name, const std::string& open) {
  return Page({"Faylni o\xCA\xBBz dasturida ochish",
               name,
               {"Kitob bu turdagi faylni o\xCA\xBBzi ko\xCA\xBBrsata olmaydi. Uni kompyuteringizdagi shu turdagi "
                "fayllar dasturi ochadi: quyidagi tugmani bosing.",
                "The viewer does not show this kind of file itself. The button opens it where it lies, with the "
                "desktop's program for its type; nothing is copied or saved."},
               "<p><a id=\"open\" href=\"" + Escaped(open) +
                   "\" style=\"display:inline-block;padding:.6em 1.4em;background:#2b6cb0;color:#fff;"
                   "font-weight:bold;text-decoration:none;border-radius:4px\">Faylni ochish</a></p>"});
}

std::string ProgramNotStartedPage(const std::string& name) {
  return Page({"Dastur ishga tushirilmaydi",
               name,
               {"Bu fayl \xE2\x80\x94 dastur. Kitob o\xCA\xBBz fayllari orasidagi dasturlarni ishga tushirmaydi.",
                "The file is a program or a script; the viewer never starts programs that come with a book."},
               {}});
}

std::string NoProgramPage(const std::string& name, const std::string& systemDetail) {
  return Page({"Faylni ochib bo\xCA\xBBlmadi",
               name,
               {"Kompyuterda bu turdagi faylni ochadigan dastur topilmadi yoki u ishga tushmadi.",
                "No program of the desktop's could be started on the file: " + systemDetail},
               {}});
}

std::string DialogOk() { return "Mayli"; }
std::string DialogCancel() { return "Bekor qilish"; }
std::string DialogStopPage() { return "Bu sahifa boshqa xabar chiqarmasin"; }

}  // namespace messages
