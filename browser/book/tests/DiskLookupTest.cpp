#include <gtest/gtest.h>

#include "DiskLookup.h"
#include "TempFolder.h"

namespace {

struct Lookup {
  const char* name;
  const char* asked;     // relative to the book folder
  const char* expected;  // relative to the book folder; null when nothing is found
};

class LetterCase : public testing::TestWithParam<Lookup> {
 protected:
  void SetUp() override {
    book_.Write("File/Index.html", "i");
    book_.Write("File/Rasmlar/Rasm1.JPG", "r");
    book_.Write("File/\xD0\x9A\xD0\x98\xD0\xA2\xD0\x9E\xD0\x91.html", "cyrillic upper");  // КИТОБ.html
    book_.Write("File/twice.html", "lower");
    book_.Write("File/TWICE.html", "upper");
  }
  TempFolder book_;
};

void PrintTo(const Lookup& lookup, std::ostream* out) { *out << lookup.name; }

TEST_P(LetterCase, FindsTheOneFileThatDiffersOnlyInCase) {
  std::optional<std::string> found = FindOnDisk(book_.Path() + "/" + GetParam().asked);
  if (!GetParam().expected) {
    EXPECT_FALSE(found) << *found;
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, book_.Path() + "/" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lookups, LetterCase,
                         testing::Values(Lookup{"ExactName", "File/Index.html", "File/Index.html"},
                                         Lookup{"OtherCase", "File/index.HTML", "File/Index.html"},
                                         Lookup{"FolderComponents", "file/rasmlar/rasm1.jpg", "File/Rasmlar/Rasm1.JPG"},
                                         Lookup{"UnicodeLetters", "File/\xD0\xBA\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1.HTML",
                                                "File/\xD0\x9A\xD0\x98\xD0\xA2\xD0\x9E\xD0\x91.html"},
                                         Lookup{"SeveralCandidatesExactOneWins", "File/TWICE.html", "File/TWICE.html"},
                                         Lookup{"SeveralCandidatesNoneExact", "File/Twice.html", nullptr},
                                         Lookup{"NoSuchFile", "File/Missing.html", nullptr},
                                         Lookup{"NoSuchFolder", "Other/Index.html", nullptr}),
                         [](const testing::TestParamInfo<Lookup>& info) { return info.param.name; });

class BookReferences : public testing::TestWithParam<Lookup> {
 protected:
  void SetUp() override {
    book_.Write("File/sub/bob3.html", "b");
    book_.Write("File/rasm/Yashil.png", "r");
    book_.Write("File/with\\slash/page.html", "s");
    book_.Write("File/\xD0\xA1\xD0\xB9.html", "cyrillic");                       // Сй.html
    book_.Write("File/\xC0\xE1.html", "named in bytes");                         // "Аб" in windows-1251
    book_.Write("File/\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1/bob.html", "k");  // Китоб/bob.html
  }
  TempFolder book_;
};

TEST_P(BookReferences, ReadTheWayTheBooksSystemReadThem) {
  std::optional<std::string> found = FindBookFile(book_.Path() + "/" + GetParam().asked);
  if (!GetParam().expected) {
    EXPECT_FALSE(found) << *found;
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, book_.Path() + "/" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, BookReferences,
    testing::Values(Lookup{"Backslashes", "File/sub\\bob3.html", "File/sub/bob3.html"},
                    Lookup{"BackslashesAndLetterCase", "file\\RASM\\yashil.PNG", "File/rasm/Yashil.png"},
                    Lookup{"ClimbingWithBackslashes", "File/sub/..\\rasm\\Yashil.png", "File/rasm/Yashil.png"},
                    Lookup{"ClimbingOutAndBackIn", "File/sub/..\\..\\File\\sub\\bob3.html", "File/sub/bob3.html"},
                    Lookup{"BackslashInAnEntrysOwnName", "File/with\\slash/page.html", "File/with\\slash/page.html"},
                    Lookup{"NameInWindows1251", "File/\xD1\xE9.html", "File/\xD0\xA1\xD0\xB9.html"},
                    Lookup{"NotFoundIn1251Either", "File/\xC1\xE9.html", nullptr},
                    Lookup{"FolderNameIn1251", "File/\xCA\xE8\xF2\xEE\xE1/bob.html",
                           "File/\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1/bob.html"},
                    Lookup{"FolderNameIn1251OtherCase", "File/\xEA\xC8\xD2\xCE\xC1/bob.html",
                           "File/\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1/bob.html"},
                    Lookup{"BytesAsTheyAreFirst", "File/\xC0\xE1.html", "File/\xC0\xE1.html"}),
    [](const testing::TestParamInfo<Lookup>& info) { return info.param.name; });

}  // namespace
