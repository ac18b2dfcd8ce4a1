/*
 * Words each reason why something of a book cannot be shown, and makes file names presentable.
 * Every reason goes through Saying, which joins the Uzbek sentence and the technical detail with a
 * line break; OwnPages.cpp later cuts the string there again. The functions only format what they
 * are given: they open no file and keep no state, so the caller has already found out what is
 * wrong.
 */
#include "Reasons.h"

#include <glib.h>
#include <sys/stat.h>

#include "WebArchive.h"

// The result is valid UTF-8 even when the name on disk is not, with substitutes for what cannot be
// converted. It may thus differ from the real name: use it for showing, and keep the original for
// opening the file.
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

// The first line break is the boundary between the two parts, so the wording of a sentence must
// not contain one.
std::string Saying(const std::string& sentence, const std::string& detail) { return sentence + "\n" + detail; }

}  // namespace

// Inside this namespace the plain name means this function, so the enum is written with a leading
// ::. What `systemDetail` holds depends on the error: the cause for CannotRead and
// TooLittleMemory, the offending line for WrongDelimiter. The other cases ignore it.
std::string ArchiveError(::ArchiveError error, const std::string& systemDetail) {
  switch (error) {
    // No error gives an empty string, without even the line break.
    case ::ArchiveError::None: return {};
    case ::ArchiveError::CannotRead:
      // The full stop is added here, so the detail should come without one.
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
      // The limit is taken from the constant in both languages, so the message follows when the
      // limit changes.
      return Saying("Veb-arxiv buzilgan: qismlari bir-birining ichiga " + std::to_string(kDeepestNesting) +
                        " qavatdan ham chuqurroq joylashgan.",
                    "The web archive is damaged: its multiparts nest more than " + std::to_string(kDeepestNesting) +
                        " levels deep.");
    case ::ArchiveError::TooManyPieces:
      // The allowance is printed in whole megabytes by integer division: 1572864 bytes would show
      // as 1, not 1.5. One that is not a multiple of 1048576 is therefore understated.
      return Saying(
          "Veb-arxiv buzilgan: qism va sarlavhalari shunchalik ko\xCA\xBBpki, uni ochish xotiradan "
          "haddan tashqari ko\xCA\xBBp joy oladi.",
          "The web archive is damaged: it holds so many parts, header lines and parameters for its size "
          "that indexing them would take more than " +
              std::to_string(kIndexAllowance / (1024 * 1024)) + " MB and " + std::to_string(kIndexAllowancePerByte) +
              " times its size.");
    case ::ArchiveError::TooLittleMemory:
      return Saying(
          "Veb-arxivni ochishga kompyuterning xotirasi yetmaydi. Boshqa dasturlarni yopib, sahifani qaytadan "
          "oching.",
          "The web archive is not opened: " + systemDetail + ".");
  }
  return {};
}

// The English number agrees with the count: 1 gives "only 1 other part.", 0 and 2 give "other
// parts."
std::string NoWebPage(size_t partCount) {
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

// `read` is how far the reading got and `size` what was expected: 4096 and 10000 give "it ended
// after 4096 of its 10000 bytes."
std::string EndedEarly(const std::string& path, long long read, long long size) {
  return Saying(
      "Faylni oxirigacha o\xCA\xBBqib bo\xCA\xBBlmadi: u o\xCA\xBBqilayotganda qisqargan yoki disk shikastlangan.",
      "Cannot read " + path + ": it ended after " + std::to_string(read) + " of its " + std::to_string(size) +
          " bytes.");
}

std::string MediumDoesNotAnswer(const std::string& path, int seconds) {
  return Saying(
      "Kitob yozilgan disk javob bermayapti: fayl " + std::to_string(seconds) +
          " soniyada ham o\xCA\xBBqilmadi. Disk joyidami, tekshirib ko\xCA\xBBring.",
      "The book's medium does not answer: " + path + " was not read within " + std::to_string(seconds) + " s.");
}

std::string FolderIsNotAPage(const std::string& path) {
  return Saying("Bu sahifa emas, jild.", path + " is a folder, not a page.");
}

// The macros look only at the type bits, so st_mode can be passed whole, permissions included. The
// caller must have ruled out folders and regular files first: either would be called "a special
// file" here. Folders have their own reason, FolderIsNotAPage.
std::string NotARegularFile(const std::string& path, mode_t mode) {
  struct Kind {
    const char* uzbek;
    const char* english;
  };
  Kind kind = S_ISFIFO(mode)                   ? Kind{"nomli kanal (FIFO)", "a named pipe (FIFO)"}
              : S_ISSOCK(mode)                 ? Kind{"soket", "a socket"}
              : S_ISCHR(mode) || S_ISBLK(mode) ? Kind{"qurilma fayli", "a device"}
                                               : Kind{"maxsus fayl", "a special file"};
  // The first literal is made a std::string because two C strings cannot be joined with +.
  return Saying(std::string("Bu sahifa emas: bu fayl ") + kind.uzbek +
                    ", uni kitob sahifasi sifatida o\xCA\xBBqib bo\xCA\xBBlmaydi.",
                path + " is " + kind.english + ", not a regular file.");
}

std::string EmptyPage(const std::string& path) {
  return Saying("Sahifa bo\xCA\xBBsh: faylda ko\xCA\xBBrsatadigan hech narsa yo\xCA\xBBq.",
                path + " is empty: it holds no page to show.");
}

std::string NotAPage(const std::string& path, const std::string& mimeType) {
  // The word for data takes U+02BC, a different letter from the U+02BB used in the other words, so
  // the two byte pairs are not interchangeable.
  return Saying("Bu fayl veb-sahifa emas: ichida boshqa turdagi ma\xCA\xBClumot bor (" + mimeType + ").",
                path + " holds " + mimeType + ", not a web page.");
}

std::string OutsideTheBook(const std::string& path) {
  return Saying("Bu fayl kitob jildidan tashqarida, kitob sahifalari uni ocha olmaydi.",
                path + " lies outside the book's folder, so the book's pages may not open it.");
}

std::string ArchiveIsNotAResource(const std::string& path) {
  return Saying("Veb-arxivni sahifa sifatida ochish mumkin, sahifa ichida ishlatib bo\xCA\xBBlmaydi.",
                path + " is a web archive; it can be opened as a page, not used inside one.");
}

// MissingPage shows this reason inside a frame, with the sentence and the detail in separate
// paragraphs.
std::string NotInArchive(const std::string& url, const std::string& archiveName) {
  return Saying(archiveName + " veb-arxivida bu qism yo\xCA\xBBq.",
                url + " is not in the web archive " + archiveName + ".");
}

std::string NotAnAddress() {
  return Saying("Bu manzil kitobga tegishli emas.", "The address is not one this program made.");
}

}  // namespace messages
