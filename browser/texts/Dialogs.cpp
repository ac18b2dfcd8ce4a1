/*
 * Builds the program's own wording as plain strings: button and menu labels, the errors that stop
 * it at the start, and its command-line answers. Each function works from its arguments alone, so
 * there is no state to set up and no order of calls. An error puts the Uzbek sentence first and
 * the technical detail after a line break. The menu labels carry U+02BB as UTF-8, while the errors
 * and answers write a plain apostrophe in its place to stay ASCII.
 */
#include "Dialogs.h"

namespace messages {

std::string DialogOk() { return "Mayli"; }
std::string DialogCancel() { return "Bekor qilish"; }
std::string DialogStopPage() { return "Bu sahifa boshqa xabar chiqarmasin"; }

// U+02BB, the letter the Latin alphabet writes in oʻ and gʻ, and the sign of a break.
#define OKINA "\xCA\xBB"

// There is no default case, so a compiler that warns of unhandled enumerators can point to a
// command added without a label.
std::string MenuLabel(MenuCommand command) {
  switch (command) {
    case MenuCommand::Back: return "Orqaga";
    case MenuCommand::Forward: return "Oldinga";
    case MenuCommand::Stop: return "To" OKINA "xtatish";
    case MenuCommand::Reload: return "Sahifani qayta ochish";
    case MenuCommand::OpenLink: return "Havolani ochish";
    case MenuCommand::CopyLinkAddress: return "Havola manzilidan nusxa olish";
    case MenuCommand::CopyImage: return "Rasmdan nusxa olish";
    case MenuCommand::CopyImageAddress: return "Rasm manzilidan nusxa olish";
    case MenuCommand::CopyVideoAddress: return "Video manzilidan nusxa olish";
    case MenuCommand::CopyAudioAddress: return "Audio manzilidan nusxa olish";
    case MenuCommand::Copy: return "Nusxa olish";
    case MenuCommand::Cut: return "Kesib olish";
    case MenuCommand::Paste: return "Qo" OKINA "yish";
    case MenuCommand::PasteAsPlainText: return "Oddiy matn sifatida qo" OKINA "yish";
    // OKINA is a literal of its own, which ends its hex escape before the c. An escape takes every
    // hex digit that follows, so "\xBBchirish" in one piece would swallow the c.
    case MenuCommand::Delete: return "O" OKINA "chirish";
    case MenuCommand::SelectAll: return "Hammasini belgilash";
    case MenuCommand::Play: return "Ijro etish";
    case MenuCommand::Pause: return "To" OKINA "xtatib turish";
    case MenuCommand::Mute: return "Ovozini o" OKINA "chirish";
    case MenuCommand::ShowMediaControls: return "Boshqaruv tugmalarini ko" OKINA "rsatish";
    case MenuCommand::Loop: return "Takrorlab ijro etish";
    case MenuCommand::InputMethods: return "Yozish usullari";
    case MenuCommand::InsertEmoji: return "Emoji qo" OKINA "yish";
    case MenuCommand::InsertUnicode: return "Unicode belgisini qo" OKINA "yish";
  }
  // Reached only by a value that is none of the enumerators; it gets an empty label.
  return {};
}

#undef OKINA

std::string NoDisplay(const std::string& detail) { return "Kitobni ochib bo'lmadi: ekran topilmadi.\n" + detail; }

std::string NoSuchBookFolder(const std::string& shown) {
  return "Kitobni ochib bo'lmadi: \"" + shown + "\" degan jild yoki fayl yo'q.\n" + shown +
         " does not exist, or is neither a folder nor a file.";
}

std::string NoFileFolder(const std::string& shown) {
  // The English line spells out the rule of the search, so it has to change together with the
  // search it describes.
  return "Kitobni ochib bo'lmadi: \"" + shown + "\" jildida File jildi topilmadi.\nLooked for a folder named File " +
         "(in any letter case) in " + shown + ", which is not named File itself.";
}

std::string PageOutsideFile(const std::string& shown) {
  return "Kitobni ochib bo'lmadi: \"" + shown + "\" fayli hech bir kitobning File jildida emas.\nLooked for a " +
         "folder named File (in any letter case) among the folders that hold " + shown + ".";
}

std::string MediumDoesNotAnswerForTheBook(const std::string& shown, int seconds) {
  // Converted once for both languages: 10 gives "10 soniyada" above and "within 10 s" below.
  const std::string within = std::to_string(seconds);
  return "Kitobni ochib bo'lmadi: \"" + shown + "\" turgan disk " + within +
         " soniyada ham javob bermadi. Disk joyidami, tekshirib ko'ring.\nThe medium of " + shown +
         " does not answer: the book was not found there within " + within + " s.";
}

// This answer, Version and Misused end in a line break, ready for a terminal; the errors above end
// without one.
std::string Usage() {
  return "Foydalanish: kitob [KITOB]\n"
         "Kitobni butun ekranda ochadi. KITOB - kitob jildi (File jildi turgan jild), File jildining\n"
         "o'zi yoki undagi sahifa. KITOB berilmasa, dastur o'z yonidagi kitobni ochadi.\n"
         "\n"
         "  --help     shu yordamni ko'rsatadi\n"
         "  --version  dasturning versiyasini ko'rsatadi\n"
         "\n"
         "Usage: kitob [BOOK]\n"
         "Shows a book full screen. BOOK is the book's folder (the one holding File), its File folder\n"
         "or a page in it; without BOOK, the book beside the program.\n";
}

std::string Version(const std::string& version) {
  return "kitob " + version + "\nKitob ko'ruvchi dastur: elektron kitobni butun ekranda ko'rsatadi.\n";
}

std::string Misused(const std::string& argument) {
  return "kitob: \"" + argument +
         "\" ni tushunmadim; kitob --help yordam beradi.\nUnknown option or a second book: " + argument + "\n";
}

}  // namespace messages
