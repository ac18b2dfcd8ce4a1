#include "CheckMessages.h"

namespace says {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

Said NotAFolder(const std::string& folder) {
  return {"Bunday jild yoʻq: kitob jildini yoki uning File jildini koʻrsating.", folder + " is not a folder."};
}

Said NoFileFolder(const std::string& folder) {
  return {"Bu jild kitob emas: unda File jildi yoʻq.", folder + " holds no folder named File, and is not one itself."};
}

Said PageOutsideFile(const std::string& page) {
  return {"Bu fayl kitobning sahifasi emas: u File jildida emas.",
          page + " lies in no folder named File, so it belongs to no book."};
}

namespace {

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

Said StartPageMissing(const std::string& name, book::StartPageRole role) {
  return {std::string("Kitobning ") + RoleName(role) + " sahifasi topilmadi, dastur uni ocha olmaydi.",
          "The viewer opens File/" + name + ", which is not there in any letter case."};
}

Said EmptyPage(const std::string& shown) { return {"Sahifa boʻsh: oʻquvchi oq ekran koʻradi.", shown + " is empty."}; }

Said PlainPageAsArchive(const std::string& name) {
  return {"Bu fayl veb-arxiv nomini olgan, lekin oddiy veb-sahifa; dastur uni sahifa sifatida koʻrsatadi.",
          name + " has no MIME headers; it is shown as the HTML page it is."};
}

Said MissingTarget(const std::string& written, const std::string& where, const std::string& target) {
  return {"Havola qilingan fayl topilmadi.",
          Quoted(written) + " (" + where + ") names " + target + ", which is not there."};
}

Said FoundByLetterCase(const std::string& written, const std::string& asked, const std::string& found) {
  return {
      "Fayl faqat harflarning katta-kichikligiga qaramaganda topiladi: bu dasturda ishlaydi, boshqa "
      "dasturlar va tizimlarda ishlamaydi.",
      Quoted(written) + " names " + asked + "; on disk it is " + found + "."};
}

Said FoundByBackslashes(const std::string& written, const std::string& found) {
  return {
      "Havolada jildlar «\\» bilan ajratilgan: bu dasturda ishlaydi, boshqa dasturlar va tizimlarda "
      "ishlamaydi; «/» yozing.",
      Quoted(written) + " names its folders with \"\\\"; it is found as " + found + "."};
}

Said FoundAsWindows1251(const std::string& written, const std::string& found) {
  return {
      "Fayl nomi havolada windows-1251 kodlashida yozilgan: bu dasturda ishlaydi, boshqa dasturlar va "
      "tizimlarda ishlamaydi; nomni UTF-8 da yozing.",
      Quoted(written) + " names a file in windows-1251 bytes, not UTF-8; it is found as " + found + "."};
}

Said OutsideFile(const std::string& written, const std::string& where, const std::string& target) {
  return {"Havola kitobning File jildidan tashqariga olib boradi, dastur uni ochmaydi.",
          Quoted(written) + " (" + where + ") leads to " + target + ", outside File."};
}

Said WebResource(const std::string& written, const std::string& where) {
  return {"Sahifa kitobdan tashqaridagi manzildan fayl oladi; dastur uni yuklamaydi.",
          Quoted(written) + " (" + where + ") is fetched from outside the book, which the viewer blocks."};
}

Said WebLink(const std::string& written, const std::string& where) {
  return {
      "Havola kitobdan tashqaridagi manzilga olib boradi; dastur u yerga oʻtmaydi, buni aytuvchi "
      "sahifani koʻrsatadi.",
      Quoted(written) + " (" + where + ") leads out of the book."};
}

Said FolderTarget(const std::string& written, const std::string& target) {
  return {"Havola faylga emas, jildga olib boradi.", Quoted(written) + " names the folder " + target + "."};
}

Said ArchiveAsResource(const std::string& written, const std::string& target) {
  return {"Veb-arxivni sahifa sifatida ochish mumkin, sahifa ichida ishlatib boʻlmaydi.",
          Quoted(written) + " uses the web archive " + target + " inside a page."};
}

Said SpecialTarget(const std::string& written, const std::string& target) {
  return {"Havola oddiy faylga emas, maxsus faylga olib boradi; dastur uni ochmaydi.",
          Quoted(written) + " names " + target + ", which is not a regular file."};
}

Said Document(const std::string& written, const std::string& target, const std::string& mimeType) {
  return {
      "Dastur bu faylni oʻzi koʻrsata olmaydi: oʻquvchiga uni kompyuteridagi shu turdagi fayllar dasturida "
      "ochishni taklif qiladi; bunday dastur boʻlmasa, fayl ochilmaydi.",
      Quoted(written) + " names " + target + " (" + mimeType +
          "), which the web view does not show; the viewer offers to open it with the desktop's program for "
          "its type."};
}

Said Program(const std::string& written, const std::string& target, const std::string& mimeType) {
  return {
      "Havola dasturga olib boradi: kitob oʻz fayllari orasidagi dasturlarni ishga tushirmaydi, oʻquvchi "
      "buni aytuvchi sahifani koʻradi.",
      Quoted(written) + " names " + target + " (" + mimeType +
          "), a program or a script, which the viewer never starts."};
}

Said MediaDecoder(const std::string& written, const std::string& mimeType, const std::string& decoder) {
  return {"Bu media faylni ijro etish uchun oʻquvchining kompyuterida dekoder oʻrnatilgan boʻlishi kerak.",
          Quoted(written) + " is " + mimeType + "; it plays where " + decoder + " is installed."};
}

Said CannotRead(const std::string& file, const std::string& why) {
  return {"Faylni oʻqib boʻlmadi.", "Cannot read " + file + ": " + why + "."};
}

Said ArchiveDamaged(const std::string& viewerSays) {
  size_t newline = viewerSays.find('\n');
  return {viewerSays.substr(0, newline), newline == std::string::npos ? "" : viewerSays.substr(newline + 1)};
}

Said ArchiveRepaired() {
  return {
      "Veb-arxiv qismlarini ajratuvchi chiziqlar bitta chiziqcha bilan notoʻgʻri yozilgan; bu dastur ularni "
      "tuzatib oʻqiydi, boshqa dasturlar arxivni oʻqiy olmasligi mumkin.",
      "A delimiter is written with one dash too many or too few; the viewer's reader mends it."};
}

Said ArchiveNoHtml(const std::string& rootType) {
  return {"Veb-arxivda HTML sahifa yoʻq; dastur uning oʻrniga birinchi qismini koʻrsatadi.",
          "The archive holds no text/html part; its " + rootType + " part is shown instead."};
}

Said NotInArchive(const std::string& written, const std::string& url, const std::string& archiveName) {
  return {archiveName + " veb-arxivida bu qism yoʻq.",
          Quoted(written) + " is " + url + ", which is not in the web archive " + archiveName + "."};
}

Said PartNeverUsed(const std::string& location, const std::string& mimeType) {
  return {"Veb-arxivning bu qismi hech qayerda ishlatilmaydi.",
          "The part " + (location.empty() ? std::string("without a location") : location) + " (" + mimeType +
              ") is named by no page of the archive."};
}

Said CharsetUndeclared(const std::string& decodedAs) {
  return {"Sahifada belgilar kodlashi koʻrsatilmagan; dastur uni " + decodedAs +
              " deb oʻqiydi, boshqa dasturlar boshqacha oʻqishi mumkin.",
          "No byte order mark, charset label or <meta charset>; the page has non-ASCII bytes, which the "
          "viewer detects as " +
              decodedAs + "; browsers guess by their own settings."};
}

Said CharsetConflict(const std::string& first, const std::string& other) {
  return {"Sahifada bir-biriga zid belgilar kodlashlari koʻrsatilgan; dastur birinchisini oladi.",
          "Declared as " + first + " and also as " + other + "; the viewer decodes it as " + first + "."};
}

Said SpecialFile(const std::string& kind) {
  return {"Bu oddiy fayl emas (" + kind + "); kitobda boʻlmasligi kerak, dastur uni ochmaydi.",
          "A " + kind + " in the book; it is never opened."};
}

Said LinkOutOfFile(const std::string& target) {
  return {"Bu ramziy havola File jildidan tashqariga koʻrsatadi; dastur u orqali hech narsa ochmaydi.",
          "The symbolic link points to " + target + ", outside File."};
}

Said DanglingLink(const std::string& target) {
  return {"Bu ramziy havola yoʻq faylga koʻrsatadi.",
          "The symbolic link points to " + target + ", which is not there."};
}

Said NameNotPortable(const std::string& problems) {
  return {"Kitob fleshka yoki CD diskka koʻchirilganda bu nom oʻzgaradi yoki yozilmaydi, havolalar ishlamay qoladi.",
          problems + "."};
}

Said NamesDifferByCase(const std::string& other) {
  return {
      "Bu jildda faqat harflarning katta-kichikligi bilan farq qiladigan nomlar bor; FAT va Windows ularni "
      "bitta fayl deb biladi.",
      "Also in this folder: " + other + "."};
}

Said Unreachable() {
  return {"Bu sahifaga kitobning toʻrtta asosiy sahifasidan hech qanday havola olib bormaydi.",
          "No link leads here from Index.html, Mundarija.mht, Adabiyotlar.html or MuALLIFLAR.html."};
}

std::string Summary(size_t errors, size_t warnings, size_t notes) {
  return "Jami: " + std::to_string(errors) + " xato, " + std::to_string(warnings) + " ogohlantirish, " +
         std::to_string(notes) + " eslatma";
}

std::string SummaryDetail(size_t errors, size_t warnings, size_t notes) {
  return Counted(errors, "error", "errors") + ", " + Counted(warnings, "warning", "warnings") + ", " +
         Counted(notes, "note", "notes");
}

}  // namespace says
