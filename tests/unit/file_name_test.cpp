// File names are bytes: the executable's folder reaches the web engine byte for byte, in any
// locale, whether or not the locale's character set can read it.
#include <clocale>

#include "Strings.h"
#include "ViewerFixture.h"

using namespace vcl;

namespace {

const std::string kUzbekFolder = "/kitoblar/O\xCA\xBBqish/";  // "Oʻqish" in UTF-8
const std::string kNoTextFolder = "/kitoblar/kitob\xFF/";     // no text in any UTF-8 locale

// Runs the test in the locale and puts back the one the tests run in.
class InLocale {
 public:
  explicit InLocale(const char* name) : ok_(std::setlocale(LC_ALL, name) != nullptr) {}
  ~InLocale() { std::setlocale(LC_ALL, "C.UTF-8"); }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

struct FolderCase {
  const char* name;
  const char* locale;
  std::string folder;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class FolderNames : public ViewerTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(FolderNames, ReachTheEngineAsTheSameBytes) {
  InLocale locale(GetParam().locale);
  ASSERT_TRUE(locale.ok()) << GetParam().locale << " is not installed";
  Start();
  ProgramDir = GetParam().folder;
  Click(250, 36);
  EXPECT_EQ(engine->opened.back(), GetParam().folder + "File/Mundarija.mht");
  EXPECT_EQ(Utf16ToLocale(LocaleToUtf16(GetParam().folder)), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Locales, FolderNames,
                         testing::Values(FolderCase{"UzbekLettersUnderC", "C", kUzbekFolder},
                                         FolderCase{"UzbekLettersUnderUtf8", "C.UTF-8", kUzbekFolder},
                                         FolderCase{"NoTextUnderC", "C", kNoTextFolder},
                                         FolderCase{"NoTextUnderUtf8", "C.UTF-8", kNoTextFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocaleText, ReadsWhatTheLocaleCanAndEscapesEachByteItCannot) {
  InLocale locale("C.UTF-8");
  EXPECT_EQ(LocaleToUtf16(kUzbekFolder), u"/kitoblar/Oʻqish/");
  EXPECT_EQ(LocaleToUtf16("kitob\xFF"), std::u16string(u"kitob") + char16_t(0xDCFF));
  EXPECT_EQ(LocaleToUtf8("kitob\xFF"), "kitob\uFFFD") << "shown, a byte that is no text is a replacement mark";
  const std::u16string book = u"kitob 📖";  // a pair of surrogates, not two escaped bytes
  EXPECT_EQ(LocaleToUtf16(Utf16ToFileName(book)), book);
}

TEST(LocaleText, AFileNameTheLocaleCannotSpellIsAnErrorNotAQuestionMark) {
  InLocale locale("C");
  EXPECT_EQ(Utf16ToLocale(u"Oʻqish"), "O?qish");
  EXPECT_THROW(Utf16ToFileName(u"/kitoblar/Oʻqish/File/Index.html"), Exception);
}

}  // namespace
