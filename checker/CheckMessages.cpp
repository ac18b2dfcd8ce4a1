/*
 * Words the findings of the check and its closing summary: an Uzbek sentence for the publisher and
 * an English detail beside it. The caller decides severity and code and passes names ready for
 * display; the functions only join strings, keep no state and can be called in any order. Said is
 * filled by position: sentence, detail, the reference as written, the file or address concerned,
 * and what the reader meets. An empty brace holds the place of a field that does not apply, so the
 * order must be kept. Where the outcome depends on the element holding the reference,
 * WhatTheReaderMeets supplies it.
 */
#include "CheckMessages.h"

#include <glib.h>

namespace says {

namespace {

// Used in the English details, as Guillemets is in the Uzbek sentences. Neither escapes marks
// inside the text, so the result is for reading, not for parsing.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Guillemets(const std::string& text) { return "«" + text + "»"; }

// What the reader meets where a reference leads to nothing, by what the page uses it for.
struct Meets {
  // A clause set after a colon inside a longer sentence, so it has no capital and no full stop of
  // its own. Both members point at string literals; text composed at run time would need an owner.
  const char* said;
  const char* outcome;
};

// Takes the first word of `where`: "img src" gives "img", and a value without a space is taken
// whole, as substr accepts npos. Names are compared exactly, in lower case. A name matched by no
// test gets the words for a picture, so a new kind of reference needs its own case here.
Meets WhatTheReaderMeets(const std::string& where) {
  const std::string element = where.substr(0, where.find(' '));
  if (element == "a" || element == "area" || element == "meta")
    return {"oʻquvchi havolani bosganda «sahifa topilmadi» sahifasini koʻradi",
            "the reader who follows it gets the 'not found' page"};
  // The loss stays within the frame, so the words do not speak of the whole page.
  if (element == "frame" || element == "iframe")
    return {"ramkada «sahifa topilmadi» sahifasi koʻrinadi", "this frame shows the 'not found' page"};
  if (element == "script") return {"skript ishlamaydi", "this script does not run"};
  // "@import" is the rule of a style sheet, not an element, but losing the imported sheet has the
  // same effect as losing a linked one.
  if (element == "link" || element == "@import")
    return {"uslublar jadvali qoʻllanmaydi, sahifa bezaksiz koʻrinadi", "this style sheet is not applied"};
  if (element == "video" || element == "audio" || element == "source" || element == "track" || element == "embed" ||
      element == "object" || element == "bgsound" || element == "param")
    return {"bu obyekt hech narsa koʻrsatmaydi", "this object shows nothing"};
  return {"bu rasm buzilgan koʻrinadi", "this picture will show broken"};
}

// Only 1 takes the singular: 0 gives "0 errors", 1 gives "1 error".
std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Says that no report was made, so it fits only a check that has stopped altogether, not a finding
// within a report.
Said OutOfMemory(const std::string& folder) {
  return {
      "Kitobni tekshirishga kompyuterning xotirasi yetmadi, hisobot tuzilmadi. Boshqa dasturlarni yopib, "
      "qaytadan tekshiring.",
      "Out of memory while checking " + folder + "; the check stopped without a report."};
}

// `detail` is set between a colon and a semicolon, so it should be a phrase without a full stop.
// Unlike OutOfMemory it names the archive, because closing other programs may not be enough and a
// larger computer is suggested too.
Said ArchiveOutOfMemory(const std::string& archive, const std::string& detail) {
  return {archive +
              " veb-arxivini ochishga kompyuterning xotirasi yetmaydi, hisobot tuzilmadi. Boshqa dasturlarni yopib "
              "yoki xotirasi koʻproq kompyuterda qaytadan tekshiring.",
          "The web archive " + archive + " does not fit in the memory the check may use: " + detail +
              "; the check stopped without a report."};
}

Said NotAFolder(const std::string& folder) {
  return {"Bunday jild yoʻq: kitob jildini yoki uning File jildini koʻrsating.", folder + " is not a folder."};
}

// The detail denies both that the folder holds File and that it is File, so the caller must have
// tried both.
Said NoFileFolder(const std::string& folder) {
  return {"Bu jild kitob emas: unda File jildi yoʻq.", folder + " holds no folder named File, and is not one itself."};
}

Said PageOutsideFile(const std::string& page) {
  return {"Bu fayl kitobning sahifasi emas: u File jildida emas.",
          page + " lies in no folder named File, so it belongs to no book."};
}

namespace {

// Gives the Uzbek word that goes before "sahifasi" in StartPageMissing. There is no default case,
// so a compiler that checks enum switches can point out a role added without a word; the empty
// string is for a value outside the enum.
const char* RoleName(book::StartPageRole role) {
  switch (role) {
    case book::StartPageRole::Home: return "bosh";
    case book::StartPageRole::Contents: return "mundarija";
    case book::StartPageRole::Literature: return "adabiyotlar";
    case book::StartPageRole::Authors: return "mualliflar";
  }
  return "";
}

}  // namespace

// The detail rules out every letter case, so call it only after a search that ignores case has
// failed. CheckStartPage does so when FindOnDisk returns nothing.
Said StartPageMissing(const std::string& name, book::StartPageRole role) {
  return {std::string("Kitobning ") + RoleName(role) + " sahifasi topilmadi, dastur uni ocha olmaydi.",
          "The viewer opens File/" + name + ", which is not there in any letter case."};
}

// For a file of zero bytes. One that has bytes, all of them NUL, is NulPage's, whose advice is to
// save the page again.
Said EmptyPage(const std::string& shown) { return {"Sahifa boʻsh: oʻquvchi oq ekran koʻradi.", shown + " is empty."}; }

// The written reference is left empty because the trouble lies in the page itself, whichever link
// led to it.
Said NulPage(const std::string& shown) {
  return {"Sahifa faqat nol baytlardan iborat, fayl buzilgan: oʻquvchi oq ekran koʻradi. Sahifani qaytadan saqlang.",
          shown + " holds nothing but NUL bytes; the view shows it as a blank page.",
          {},
          shown,
          "the reader sees a blank page"};
}

// The file is still shown, so the sentence only explains the mismatch between name and content and
// asks for nothing.
Said PlainPageAsArchive(const std::string& name) {
  return {"Bu fayl veb-arxiv nomini olgan, lekin oddiy veb-sahifa; dastur uni sahifa sifatida koʻrsatadi.",
          name + " has no MIME headers; it is shown as the HTML page it is."};
}

// Pass the anchor without its "#", which is added here: page File/b.html and anchor bob2 give the
// target File/b.html#bob2. The anchor is also put into the id the publisher is advised to add.
Said MissingAnchor(const std::string& written, const std::string& anchor, const std::string& page) {
  return {Guillemets(written) + " havolasi " + page + " sahifasidagi «" + anchor +
              "» joyiga olib boradi, sahifada bunday joy yoʻq: oʻquvchi sahifaning boshini koʻradi. "
              "Sahifaga id=\"" +
              anchor + "\" qoʻshing yoki havolani tuzating.",
          Quoted(written) + " leads to the anchor \"" + anchor + "\", which " + page + " does not have.", written,
          page + "#" + anchor, "the page opens at its top, not at the place meant"};
}

// An empty target is allowed: the sentence then speaks of the book as a whole and the detail
// leaves out the parentheses. The outcome is that of other browsers, as this viewer draws no page
// icons.
Said MissingIcon(const std::string& written, const std::string& target) {
  return {Guillemets(written) + " sahifa belgisi (favicon) " + (target.empty() ? std::string("kitobda") : target) +
              " da yoʻq. Bu dastur sahifa belgilarini koʻrsatmaydi, oʻquvchi farqini sezmaydi; boshqa brauzerlarda "
              "varaq belgisiz koʻrinadi. Belgini qoʻshing yoki havolani olib tashlang.",
          Quoted(written) + " (link rel=icon) leads to nothing the book holds" +
              (target.empty() ? std::string() : " (" + target + ")") + "; the viewer shows no page icons.",
          written, target, "none in this viewer; other browsers show no icon on the tab"};
}

// With `ourBox` the viewer's own box replaces the missing object, so the element no longer decides
// the outcome. Without it, written "r/a.gif", where "img src" and target "File/r/a.gif" give the
// picture's words and the detail: "r/a.gif" (img src) names File/r/a.gif, which is not there.
Said MissingTarget(const std::string& written, const std::string& where, const std::string& target, bool ourBox) {
  const Meets meets = ourBox ? Meets{"oʻquvchi uning oʻrnida fayl nomi boʻlgan qutini koʻradi, qutidagi tugma "
                                     "«sahifa topilmadi» sahifasini ochadi",
                                     "a box naming the file stands in its place; its button gets the 'not found' page"}
                             : WhatTheReaderMeets(where);
  return {Guillemets(written) + " havolasi " + target + " faylini koʻrsatadi, u yoʻq: " + meets.said +
              ". Havoladagi nomni tuzating yoki faylni kitobga qoʻshing.",
          Quoted(written) + " (" + where + ") names " + target + ", which is not there.", written, target,
          meets.outcome};
}

// The target field holds the name as asked, not as found, while both texts show the two side by
// side. The link works in this viewer, hence an outcome that speaks of other readers.
Said FoundByLetterCase(const std::string& written, const std::string& asked, const std::string& found) {
  return {Guillemets(written) + " havolasi " + asked + " faylini koʻrsatadi, diskda esa u " + found +
              ": bu dastur harflarning katta-kichikligiga qaramay topadi, boshqa dasturlar va tizimlar topmaydi. "
              "Havolani fayl nomidek yozing.",
          Quoted(written) + " names " + asked + "; on disk it is " + found + ".", written, asked,
          "none in this viewer; other readers do not find the file"};
}

// No asked path is passed in, so the target is the file that was found. The doubled backslashes in
// the literals print as one.
Said FoundByBackslashes(const std::string& written, const std::string& found) {
  return {Guillemets(written) + " havolasida jildlar «\\» bilan ajratilgan (fayl: " + found +
              "): bu dasturda ishlaydi, boshqa dasturlar va tizimlarda ishlamaydi; «/» yozing.",
          Quoted(written) + " names its folders with \"\\\"; it is found as " + found + ".", written, found,
          "none in this viewer; other readers do not find the file"};
}

// Shaped like FoundByBackslashes, with the found file as target; only the cause and the advice
// differ.
Said FoundAsWindows1251(const std::string& written, const std::string& found) {
  return {Guillemets(written) + " havolasida fayl nomi windows-1251 kodlashida yozilgan (fayl: " + found +
              "): bu dasturda ishlaydi, boshqa dasturlar va tizimlarda ishlamaydi; nomni UTF-8 da yozing.",
          Quoted(written) + " names a file in windows-1251 bytes, not UTF-8; it is found as " + found + ".", written,
          found, "none in this viewer; other readers do not find the file"};
}

// Serves both the path test in Reach and the Outside verdict in ReachFile. The viewer refuses the
// file, so the outcome is worded as for a missing one. A target beside File but within the book
// arrives relative to the book, one beyond it as an absolute path.
Said OutsideFile(const std::string& written, const std::string& where, const std::string& target) {
  const Meets meets = WhatTheReaderMeets(where);
  return {Guillemets(written) + " havolasi File jildidan tashqaridagi " + target +
              " ga olib boradi, dastur uni ochmaydi: " + meets.said +
              ". Faylni File jildiga koʻchiring va havolani tuzating.",
          Quoted(written) + " (" + where + ") leads to " + target + ", outside File.", written, target, meets.outcome};
}

// The target stays empty because no file of the book stands behind the reference; its address is
// already in `written`.
Said WebResource(const std::string& written, const std::string& where) {
  const Meets meets = WhatTheReaderMeets(where);
  return {Guillemets(written) + ": sahifa kitobdan tashqaridagi manzildan fayl oladi, dastur uni yuklamaydi: " +
              meets.said + ". Faylni kitobga qoʻshing va havolani unga yoʻnaltiring.",
          Quoted(written) + " (" + where + ") is fetched from outside the book, which the viewer blocks.",
          written,
          {},
          meets.outcome};
}

// Does not use WhatTheReaderMeets, since the reader gets a page saying that the link leaves the
// book, not the 'not found' page.
Said WebLink(const std::string& written, const std::string& where) {
  return {Guillemets(written) +
              " havolasi kitobdan tashqaridagi manzilga olib boradi; dastur u yerga oʻtmaydi, buni aytuvchi "
              "sahifani koʻrsatadi.",
          Quoted(written) + " (" + where + ") leads out of the book.",
          written,
          {},
          "the reader who follows it gets the page that says the link leaves the book"};
}

// Unlike MissingTarget, the path exists, so the advice is to name a file rather than to add one.
Said FolderTarget(const std::string& written, const std::string& target) {
  return {
      Guillemets(written) + " havolasi faylga emas, " + target + " jildiga olib boradi. Havolada fayl nomini yozing.",
      Quoted(written) + " names the folder " + target + ".", written, target, "the reader gets the 'not found' page"};
}

// The archive itself is in order and opens as a page; the fault is in using it as a picture or
// another part of one, so the advice is to save the inner file separately.
Said ArchiveAsResource(const std::string& written, const std::string& target) {
  return {Guillemets(written) + ": " + target +
              " veb-arxivini sahifa sifatida ochish mumkin, sahifa ichida ishlatib boʻlmaydi. Ichidagi faylni "
              "alohida saqlang va unga havola qiling.",
          Quoted(written) + " uses the web archive " + target + " inside a page.", written, target,
          "this part of the page shows nothing"};
}

// Unreadable comes here last, after open errors and folders have been ruled out, so the detail can
// say no more than that the file is not a regular one.
Said SpecialTarget(const std::string& written, const std::string& target) {
  return {Guillemets(written) + " havolasi oddiy faylga emas, maxsus fayl " + target +
              " ga olib boradi; dastur uni ochmaydi. Uning oʻrniga oddiy fayl qoʻying.",
          Quoted(written) + " names " + target + ", which is not a regular file.", written, target,
          "the reader gets the 'not found' page"};
}

// For a type the web view does not show and that is no program. ReachFile makes it a warning, as
// the outcome depends on what the reader's computer has installed.
Said Document(const std::string& written, const std::string& target, const std::string& mimeType) {
  return {Guillemets(written) + " havolasi " + target +
              " fayliga olib boradi; dastur uni oʻzi koʻrsata olmaydi: oʻquvchiga uni kompyuteridagi shu turdagi "
              "fayllar dasturida ochishni taklif qiladi, bunday dastur boʻlmasa, fayl ochilmaydi.",
          Quoted(written) + " names " + target + " (" + mimeType +
              "), which the web view does not show; the viewer offers to open it with the desktop's program for "
              "its type.",
          written, target, "the reader is offered the desktop's program for it"};
}

// ReachFile tests for this before Document, because a program must not be described as something
// the viewer offers to open.
Said Program(const std::string& written, const std::string& target, const std::string& mimeType) {
  return {Guillemets(written) + " havolasi " + target +
              " dasturiga olib boradi: kitob oʻz fayllari orasidagi dasturlarni ishga tushirmaydi, oʻquvchi buni "
              "aytuvchi sahifani koʻradi. Havolani olib tashlang.",
          Quoted(written) + " names " + target + " (" + mimeType +
              "), a program or a script, which the viewer never starts.",
          written, target, "the reader gets the page that says programs are not started"};
}

// `held` is put into both the Uzbek sentence and the English detail, so it has to read well in
// either, as a MIME type does.
Said NotAPage(const std::string& written, const std::string& target, const std::string& held) {
  return {Guillemets(written) + " havolasi " + target + " sahifasiga olib boradi, lekin fayl ichida sahifa emas, " +
              held +
              " bor: oʻquvchi «bu fayl veb-sahifa emas» degan sahifani koʻradi. Faylga turiga mos nom bering "
              "yoki uning oʻrniga sahifani qoʻying.",
          Quoted(written) + " names " + target + " as a page; its bytes are " + held +
              ", and the viewer shows its page saying the file is no web page.",
          written, target, "the reader gets the page that says this file is not a web page"};
}

// `type` matters only when the cause is a missing decoder; for an empty file or a web page it does
// not appear in the text.
Said PictureBroken(const std::string& written, const std::string& target, BrokenPicture why, const std::string& type) {
  struct Cause {
    // Strings rather than pointers as in Meets, because the last cause is composed with `type` and
    // must outlive the expression that builds it. `said` follows a comma, `detail` follows
    // "which", and `fix` is a sentence of its own.
    std::string said, detail, fix;
  };
  // Anything other than Empty and Page gets the decoder's words, so a value added to BrokenPicture
  // needs its own branch. For Empty the detail reads: "a.gif" names File/a.gif, which is empty.
  const Cause cause =
      why == BrokenPicture::Empty ? Cause{"fayl boʻsh", "is empty", "Rasmni qaytadan saqlang."}
      : why == BrokenPicture::Page
          ? Cause{"bu rasm emas, veb-sahifa", "is a web page, not a picture", "Havolani rasm fayliga yoʻnaltiring."}
          : Cause{"bu dastur " + type + " turidagi rasmlarni chiza olmaydi",
                  "is " + type + ", which the web view has no decoder for",
                  "Rasmni PNG yoki JPEG ga oʻtkazing va havolani unga yoʻnaltiring."};
  return {Guillemets(written) + " rasmi " + target + " faylini koʻrsatadi, " + cause.said +
              ": bu rasm buzilgan koʻrinadi. " + cause.fix,
          Quoted(written) + " names " + target + ", which " + cause.detail + ".", written, target,
          "this picture will show broken"};
}

// Whether the file plays depends on the reader's computer, so the text states a condition and
// ReachFile files it as a note. `ourBox` changes the sentence, the detail and the outcome
// together. The inner choices stand in parentheses because ?: binds more loosely than +.
Said MediaDecoder(const std::string& written, const std::string& mimeType, const std::string& decoder, bool ourBox) {
  return {Guillemets(written) + " media faylini ijro etish uchun oʻquvchining kompyuterida " + decoder +
              " oʻrnatilgan boʻlishi kerak; u boʻlmasa, " +
              (ourBox ? "oʻquvchi uning oʻrnida fayl nomi va uni kompyuterdagi dasturda ochish tugmasi boʻlgan "
                        "qutini koʻradi (koʻrinmas ovoz esa eshitilmaydi)."
                      : "pleer boʻsh qoladi.") +
              " Hamma joyda ijro etilishi uchun uni WebM yoki Ogg ga ham oʻtkazing.",
          Quoted(written) + " is " + mimeType + "; it plays where " + decoder + " is installed" +
              (ourBox ? "; elsewhere our box stands in its place, naming it and offering the desktop's program."
                      : "; elsewhere the player stays empty."),
          written,
          {},
          ourBox
              ? "it plays where the decoder is installed; elsewhere a box naming the file offers the desktop's program"
              : "it plays only where the decoder is installed"};
}

Said MediaOffered(const std::string& written, const std::string& target, const std::string& mimeType) {
  // The suggested tag carries only the last component: File/video/kino.mp4 gives kino.mp4. GLib
  // allocates the name; it is copied into a std::string below and freed on return.
  g_autofree char* name = g_path_get_basename(target.c_str());
  return {Guillemets(written) + " havolasi " + target +
              " filmiga olib boradi: dastur bunday filmni havoladan oʻzi ijro etmaydi, oʻquvchiga uni "
              "kompyuteridagi shu turdagi fayllar dasturida ochishni taklif qiladi, bunday dastur boʻlmasa, fayl "
              "ochilmaydi. Uni sahifaning oʻzida ijro etish uchun <video src=\"" +
              std::string(name) + "\" controls> qoʻying yoki filmni WebM ga oʻtkazing.",
          Quoted(written) + " links to " + target + " (" + mimeType +
              "), which the web view plays within a page but does not open alone; the viewer offers it to the "
              "desktop's program.",
          written, target, "the reader is offered the desktop's program for it"};
}

// Names no decoder, unlike MediaDecoder, because installing one would not help; converting the
// animation is the only advice.
Said Flash(const std::string& written, const std::string& target) {
  return {Guillemets(written) + " — Flash animatsiyasi (" + target +
              "): Flash hech qayerda ijro etilmaydi; oʻquvchi uning oʻrnida fayl nomi va uni kompyuterdagi "
              "dasturda ochish tugmasi boʻlgan qutini koʻradi. Animatsiyani videoga (WebM yoki MP4) yoki rasmga "
              "oʻtkazing.",
          Quoted(written) + " is a Flash animation (" + target +
              "), which nothing plays; our box stands in its place, naming it and offering the desktop's program.",
          written, target, "a box naming the file, offering the desktop's program, stands in its place"};
}

Said CannotRead(const std::string& file, const std::string& why) {
  return {file + " faylini oʻqib boʻlmadi: oʻquvchi uni ham ocha olmaydi. Faylning oʻqish huquqlarini tekshiring.",
          "Cannot read " + file + ": " + why + ".",
          {},
          file,
          "the reader cannot open it either"};
}

// The first line becomes the sentence and the rest the detail: "A\nB\nC" gives "A" and "B\nC".
// Without a newline the whole text is the sentence. The test for npos is needed because npos + 1
// wraps to 0, which would repeat the whole text as the detail.
Said ArchiveDamaged(const std::string& viewerSays) {
  size_t newline = viewerSays.find('\n');
  return {viewerSays.substr(0, newline), newline == std::string::npos ? "" : viewerSays.substr(newline + 1)};
}

// `part` is read only for JunkInBase64, the one repair tied to a single part; the others concern
// the archive as a whole and leave the target empty.
Said ArchiveRepaired(Repair::Kind kind, const std::string& part) {
  // The viewer shows the archive either way; what differs is how other programs take it.
  const std::string elsewhere = "the viewer shows it; other programs may not read it";
  switch (kind) {
    case Repair::Kind::ByteOrderMark:
      return {
          "Veb-arxiv sarlavhalaridan oldin baytlar tartibi belgisi (BOM) turibdi; bu dastur uni oʻtkazib "
          "arxivni koʻrsatadi, boshqa dasturlar uning sarlavhalarini topmasligi mumkin. Arxivni BOMsiz saqlang.",
          "A byte-order mark stands before the archive's headers; the viewer reads past it.",
          {},
          {},
          elsewhere};
    // In MIME the first blank line closes the headers, so a strict reader would take the
    // Content-Type line that follows for body text.
    case Repair::Kind::BlankLinesFirst:
      return {
          "Veb-arxiv sarlavhalaridan oldin boʻsh qatorlar bor; bu dastur ularni oʻtkazib arxivni koʻrsatadi, "
          "boshqa dasturlar arxivni sarlavhasiz deb oʻqishi mumkin. Boʻsh qatorlarni oʻchiring.",
          "Blank lines stand before the archive's headers, which would end them at once; the viewer reads past "
          "them.",
          {},
          {},
          elsewhere};
    // MIME prescribes CR LF. The outcome has its own words here, as some programs show an empty
    // page instead of refusing the archive.
    case Repair::Kind::LfLineEnds:
      return {
          "Veb-arxiv qatorlari CR LF bilan emas, faqat LF bilan tugaydi; bu dastur uni koʻrsatadi, ayrim "
          "dasturlar boʻsh sahifa koʻrsatishi mumkin. Arxivni uni yaratgan dasturda qaytadan saqlang.",
          "The archive's lines end with a line feed alone, not CR LF; the viewer reads them so.",
          {},
          {},
          "the viewer shows it; some programs show an empty page"};
    // A delimiter is two dashes and the boundary: for boundary x the line should be --x, and -x or
    // ---x is what this case describes.
    case Repair::Kind::DelimiterDashes:
      return {
          "Veb-arxiv qismlarini ajratuvchi chiziqlar bitta chiziqcha ortiq yoki kam yozilgan; bu dastur ularni "
          "tuzatib arxivni koʻrsatadi, boshqa dasturlar sahifani koʻrmasligi mumkin. Arxivni qaytadan saqlang.",
          "A delimiter is written with one dash too many or too few; the viewer reads it as the delimiter.",
          {},
          {},
          elsewhere};
    // For example, the header says boundary a while the lines between the parts read --b; taken by
    // the header, the archive would seem to have no parts.
    case Repair::Kind::DelimiterBoundary:
      return {
          "Veb-arxiv sarlavhasidagi boundary qismlarni ajratuvchi chiziqlardagidan boshqa; bu dastur "
          "qismlarni chiziqlarga qarab oʻqiydi, boshqa dasturlar arxivda hech narsa topmasligi mumkin. Arxivni "
          "qaytadan saqlang.",
          "The archive's Content-Type names one boundary and its delimiters are written with another; the "
          "viewer reads the parts by the delimiters.",
          {},
          {},
          elsewhere};
    // The closing delimiter has two more dashes at its end, as in --x--. Without it a complete
    // file cannot be told from one cut short, so the wording stays at "may be".
    case Repair::Kind::NoCloseDelimiter:
      return {
          "Veb-arxiv yopuvchi ajratuvchi chiziqsiz tugaydi: fayl chala koʻchirilgan boʻlishi mumkin. Bu dastur "
          "borini koʻrsatadi, lekin oxirgi qismi chala boʻlishi mumkin. Arxivni qaytadan koʻchiring yoki saqlang.",
          "The archive ends before its closing delimiter, as a file cut short does; the viewer shows what is "
          "there.",
          {},
          {},
          "the viewer shows what is there; its last part may be cut short"};
    // An archive part may have no name, so both languages have words for an empty `part`. The
    // target then stays empty too.
    case Repair::Kind::JunkInBase64:
      return {"Veb-arxivning " + (part.empty() ? std::string("bir") : part) +
                  " qismida base64 ga tegishli boʻlmagan belgilar bor; bu dastur ularni tashlab qismni koʻrsatadi, "
                  "boshqa dasturlar uni oʻqiy olmasligi mumkin. Arxivni qaytadan saqlang.",
              "The base64 content of " + (part.empty() ? std::string("a part without a name") : part) +
                  " holds bytes that are neither of base64's alphabet nor blanks; the viewer's decoder leaves them "
                  "out.",
              {},
              part,
              elsewhere};
  }
  // Reached only by a value outside the cases above, and gives a message with every field empty.
  return {};
}

Said ArchiveNoHtml(const std::string& rootType) {
  return {"Veb-arxivda HTML sahifa yoʻq; dastur uning oʻrniga birinchi qismini koʻrsatadi.",
          "The archive holds no text/html part; its " + rootType + " part is shown instead."};
}

// Shows the reference both as the page writes it and as the full address looked for, since a
// relative name alone would not tell which part is meant. The target is that address, not a file
// on disk.
Said NotInArchive(const std::string& written, const std::string& url, const std::string& archiveName) {
  return {Guillemets(written) + " havolasi " + archiveName + " veb-arxivida " + url +
              " qismini koʻrsatadi, bunday qism yoʻq. Arxivni qaytadan saqlang yoki havolani tuzating.",
          Quoted(written) + " is " + url + ", which is not in the web archive " + archiveName + ".", written, url,
          "this part of the page shows nothing"};
}

// The part exists and is served still encoded, so a link or frame shows text rather than the 'not
// found' page, and only the other elements share the words for a missing file. With where "img
// src" the outcome is a broken picture; with "a href" it is the encoded text.
Said PartEncodingUnknown(const std::string& written, const std::string& part, const std::string& encoding,
                         const std::string& where) {
  const std::string element = where.substr(0, where.find(' '));
  // These are the elements of the first two groups in WhatTheReaderMeets. One added there must be
  // added here too.
  const bool page =
      element == "a" || element == "area" || element == "meta" || element == "frame" || element == "iframe";
  const Meets meets = page ? Meets{"oʻquvchi sahifa oʻrniga uning kodlangan matnini koʻradi",
                                   "the reader sees its encoded text, not the page"}
                           : WhatTheReaderMeets(where);
  return {Guillemets(written) + " havolasi veb-arxivning " + part + " qismini koʻrsatadi; u dasturga notanish «" +
              encoding + "» usulida kodlangan, dastur uni ochmaydi: " + meets.said +
              ". Arxivni qaytadan saqlang (base64 yoki quoted-printable bilan).",
          Quoted(written) + " (" + where + ") names the part " + part + ", whose Content-Transfer-Encoding \"" +
              encoding + "\" the archive reader does not know; it is served encoded, as it stands.",
          written, part, meets.outcome};
}

// The part is present and can be decoded, but its picture data stops early. Saving the archive
// again is the advice, because the missing end cannot be recovered from what is there.
Said PictureCutOff(const std::string& written, const std::string& part) {
  return {Guillemets(written) + " rasmi veb-arxivning " + part +
              " qismini koʻrsatadi; rasm oxirigacha yozilmagan (arxiv saqlanayotganda yoki koʻchirilayotganda "
              "uzilib qolgan): oʻquvchi bu rasmni koʻrmaydi. Arxivni qaytadan saqlang.",
          Quoted(written) + " names the part " + part +
              ", a picture that ends before its own end marker, which the web view does not draw.",
          written, part, "this picture does not show"};
}

// A part may come without a location, and the detail then says so in place of the name. The
// sentence names no part at all.
Said PartNeverUsed(const std::string& location, const std::string& mimeType) {
  return {"Veb-arxivning bu qismi hech qayerda ishlatilmaydi.",
          "The part " + (location.empty() ? std::string("without a location") : location) + " (" + mimeType +
              ") is named by no page of the archive."};
}

// For the later of two parts with one location, since the pages get the first. `location` is
// printed as it stands, with no words for an empty one as in PartNeverUsed.
Said PartShadowed(const std::string& location, const std::string& mimeType) {
  return {"Veb-arxivda " + location +
              " manzilli qism ikki marta bor: sahifalar faqat birinchisini oladi, bu qism hech qachon "
              "koʻrinmaydi. Arxivni qaytadan saqlang.",
          "An earlier part has the location " + location + "; this one (" + mimeType + ") is never shown.",
          {},
          location,
          "none; the earlier part is shown"};
}

// The detail states that there are bytes beyond ASCII and no declaration of any kind, so the
// caller must have established both. CheckCharset relies on needsOne for this.
Said CharsetUndeclared(const std::string& decodedAs) {
  return {"Sahifada belgilar kodlashi koʻrsatilmagan; dastur uni " + decodedAs +
              " deb oʻqiydi, boshqa dasturlar boshqacha oʻqishi mumkin. <meta charset=\"" + decodedAs + "\"> qoʻshing.",
          "No byte order mark, charset label or <meta charset>; the page has non-ASCII bytes, which the "
          "viewer detects as " +
              decodedAs + "; browsers guess by their own settings."};
}

// The order of the arguments matters: `first` is named as the one the viewer decodes by.
// CheckCharset passes decodedAs there and the differing declaration as `other`.
Said CharsetConflict(const std::string& first, const std::string& other) {
  return {"Sahifada bir-biriga zid belgilar kodlashlari koʻrsatilgan (" + first + " va " + other +
              "); dastur birinchisini oladi, boshqa dasturlar sahifani buzib koʻrsatishi mumkin. Bittasini qoldiring.",
          "Declared as " + first + " and also as " + other + "; the viewer decodes it as " + first + "."};
}

// Covers both directions of the mistake. Declared utf-8, the bytes are said to be in another
// charset; declared windows-1251, they are said to be UTF-8.
Said CharsetGarbled(const std::string& declared) {
  // The comparison returns 0 for equal texts and ignores case, so UTF-8 and utf-8 are treated
  // alike.
  const bool saysUtf8 = g_ascii_strcasecmp(declared.c_str(), "utf-8") == 0;
  return {"Sahifa " + declared + " kodlashida deb koʻrsatilgan, lekin uning baytlari " +
              (saysUtf8 ? "boshqa kodlashda (masalan, windows-1251)" : std::string("UTF-8 da")) +
              ": bu sahifa buzilgan harflar bilan koʻrinadi. Sahifaning haqiqiy kodlashini koʻrsating yoki uni " +
              declared + " ga oʻtkazing.",
          "Declared as " + declared + ", but its bytes are " +
              (saysUtf8 ? "not UTF-8" : std::string("UTF-8 with letters beyond ASCII")) +
              "; the viewer decodes them as " + declared + ".",
          {},
          {},
          "this page will be garbled"};
}

// For a file met in the book's folders rather than through a reference, which is SpecialTarget's
// case. `kind` appears in both languages.
Said SpecialFile(const std::string& kind) {
  return {"Bu oddiy fayl emas (" + kind + "); kitobda boʻlmasligi kerak, dastur uni ochmaydi.",
          "A " + kind + " in the book; it is never opened."};
}

// The link's target is given only in the detail. It differs from DanglingLink in that the trouble
// is where the link points, not whether something is there.
Said LinkOutOfFile(const std::string& target) {
  return {"Bu ramziy havola File jildidan tashqariga koʻrsatadi; dastur u orqali hech narsa ochmaydi.",
          "The symbolic link points to " + target + ", outside File."};
}

Said DanglingLink(const std::string& target) {
  return {"Bu ramziy havola yoʻq faylga koʻrsatadi.",
          "The symbolic link points to " + target + ", which is not there."};
}

// `problems` should come without a closing full stop, as one is added. The reasons appear only in
// the detail, while the sentence tells what copying the book will do.
Said NameNotPortable(const std::string& problems) {
  return {"Kitob fleshka yoki CD diskka koʻchirilganda bu nom oʻzgaradi yoki yozilmaydi, havolalar ishlamay qoladi.",
          problems + "."};
}

// A disk that tells case apart can hold both A.htm and a.htm, but on FAT the two are one name, so
// a copy keeps only one of them.
Said NamesDifferByCase(const std::string& other) {
  return {
      "Bu jildda faqat harflarning katta-kichikligi bilan farq qiladigan nomlar bor; FAT va Windows ularni "
      "bitta fayl deb biladi.",
      "Also in this folder: " + other + "."};
}

// The four names are written out here, while the walk takes its start pages from
// book::kStartPages. A change to that table has to be repeated in this text.
Said Unreachable() {
  return {"Bu sahifaga kitobning toʻrtta asosiy sahifasidan hech qanday havola olib bormaydi.",
          "No link leads here from Index.html, Mundarija.mht, Adabiyotlar.html or MuALLIFLAR.html."};
}

// Uzbek keeps the noun in the singular after a number, so Counted is not needed: 1, 0 and 2 give
// "Jami: 1 xato, 0 ogohlantirish, 2 eslatma".
std::string Summary(size_t errors, size_t warnings, size_t notes) {
  return "Jami: " + std::to_string(errors) + " xato, " + std::to_string(warnings) + " ogohlantirish, " +
         std::to_string(notes) + " eslatma";
}

// The English counterpart, with each count inflected on its own: 1, 0 and 2 give "1 error, 0
// warnings, 2 notes".
std::string SummaryDetail(size_t errors, size_t warnings, size_t notes) {
  return Counted(errors, "error", "errors") + ", " + Counted(warnings, "warning", "warnings") + ", " +
         Counted(notes, "note", "notes");
}

}  // namespace says
