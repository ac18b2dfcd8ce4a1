/*
 * Supplies fixed Uzbek dialog labels and sets a display error's detail on the line below its
 * sentence.
 */
#include "Dialogs.h"

namespace messages {

std::string DialogOk() { return "Mayli"; }
std::string DialogCancel() { return "Bekor qilish"; }
std::string DialogStopPage() { return "Bu sahifa boshqa xabar chiqarmasin"; }

std::string NoDisplay(const std::string& detail) { return "Kitobni ochib bo'lmadi: ekran topilmadi.\n" + detail; }

}  // namespace messages
