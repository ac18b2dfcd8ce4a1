/*
 * Checks how a path asked for is matched to a file on disk, whatever the spelling of its names.
 * Each fixture writes a small book into a temporary folder of its own before every case; the
 * parameter then gives the path asked and the path expected, both put under that folder, and whole
 * paths are compared. LetterCase goes through FindOnDisk, the other two fixtures through
 * FindBookFile, which is also held to backslashes, windows-1251 bytes and shortened names. A
 * lookup that could mean several files has to find none.
 */
#include <gtest/gtest.h>

#include "DiskLookup.h"
#include "TempFolder.h"

namespace {

// One row for all three suites. The name becomes part of the test's name, so it must be unique
// within its suite and hold only letters, digits and underscores.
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
    // Asked for in small letters, so folding the case of ASCII alone would not find it.
    book_.Write("File/\xD0\x9A\xD0\x98\xD0\xA2\xD0\x9E\xD0\x91.html", "cyrillic upper");  // КИТОБ.html
    // These two need a file system that tells letter case apart; elsewhere the second write would
    // land in the first file. TWICE.html is then an exact match, while Twice.html fits both and
    // must find neither.
    book_.Write("File/twice.html", "lower");
    book_.Write("File/TWICE.html", "upper");
  }
  TempFolder book_;
};

// GoogleTest finds this by the argument's type, so it has to stay in Lookup's own namespace.
void PrintTo(const Lookup& lookup, std::ostream* out) { *out << lookup.name; }

TEST_P(LetterCase, FindsTheOneFileThatDiffersOnlyInCase) {
  std::optional<std::string> found = FindOnDisk(book_.Path() + "/" + GetParam().asked);
  if (!GetParam().expected) {
    // The message is built only when the expectation fails, so an empty result is not dereferenced
    // here.
    EXPECT_FALSE(found) << *found;
    return;
  }
  // ASSERT rather than EXPECT: it leaves the test before the next line reads an empty result.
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
    // One folder whose name holds a backslash, not two folders. Its case asks for it as it stands,
    // so turning every backslash into a slash first would lose it.
    book_.Write("File/with\\slash/page.html", "s");
    book_.Write("File/\xD0\xA1\xD0\xB9.html", "cyrillic");                       // Сй.html
    // These two bytes are not valid UTF-8, so the path has to come back byte for byte, not
    // converted to the letters they stand for.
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

// In ClimbingOutAndBackIn the first .. leaves sub, the second leaves File, and the rest leads back
// to File/sub/bob3.html. In FolderNameIn1251OtherCase the bytes read as кИТОБ and must find the
// UTF-8 folder Китоб, so the charset and the letter case are bridged in one lookup.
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

// The names as DOS tools and CDs left them on disk, while the pages name them in full, or the
// other way round.
class OldNames : public testing::TestWithParam<Lookup> {
 protected:
  void SetUp() override {
    // The short name and the long name it could stand for are both here, so each must be found as
    // itself when asked for exactly.
    book_.Write("File/BOBBIR~1.HTM", "short on disk");
    book_.Write("File/Bobbirinchi.html", "long on disk");
    book_.Write("File/Ikkinchi bob.html", "with a blank");
    book_.Write("File/RASM.JPE", "cut by a CD");
    // The folder keeps the first eight characters of Rasmlar_kitob and the file the first three of
    // its extension; ;1 is the version number CDs add to file names.
    book_.Write("File/RASMLAR_/GUL.JPE;1", "cut, with its version");
    // Both shorten to UCHINC and HTM, so only the number tells them apart: ~2 must give
    // Uchinchi2.html, and ~3 finds nothing as there is no third.
    book_.Write("File/Uchinchi1.html", "one of two sharing letters");
    book_.Write("File/Uchinchi2.html", "the other");
    book_.Write("File/bob1.html", "b");
    // Beshinchi mashq.html cuts to BESHIN and HTM, and this is the only short name that fits, so
    // it is taken.
    book_.Write("File/BESHIN~1.HTM", "short on disk alone");
    // Oltinchi bob.html fits both of these equally, so neither may be returned.
    book_.Write("File/OLTINC~1.HTM", "one of two short ones");
    book_.Write("File/OLTINC~2.HTM", "the other");
    // The percent sign is not followed by two hex digits, so it is no escape and must survive as
    // written.
    book_.Write("File/100%.png", "p");
    // SIR~1.HTM would fit this file if its folder were read, which the NeverOutOfFile case
    // forbids.
    book_.Write("Boshqa/sir.html", "beside File");
  }
  TempFolder book_;
};

TEST_P(OldNames, AreFoundWithinTheirFolder) {
  // As the server asks: no folder but File's own is read for a name.
  const std::string files = book_.Path() + "/File";
  // Holds for File itself and for what lies below it. The added slash keeps out a neighbour whose
  // name only begins the same way, such as Files.
  const auto inFile = [&](const std::string& folder) { return folder == files || folder.starts_with(files + "/"); };
  std::optional<std::string> found = FindBookFile(book_.Path() + "/" + GetParam().asked, inFile, {files});
  if (!GetParam().expected) {
    EXPECT_FALSE(found) << *found;
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, book_.Path() + "/" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, OldNames,
    testing::Values(Lookup{"TrailingDot", "File/bob1.html.", "File/bob1.html"},
                    Lookup{"TrailingBlank", "File/bob1.html ", "File/bob1.html"},
                    Lookup{"TrailingDotsAndLetterCase", "File/BOB1.HTML. .", "File/bob1.html"},
                    Lookup{"CutExtensionOnDisk", "File/rasm.jpeg", "File/RASM.JPE"},
                    Lookup{"CutFolderAndVersionOnDisk", "File/Rasmlar_kitob/gul.jpeg", "File/RASMLAR_/GUL.JPE;1"},
                    Lookup{"LongNameWinsOverItsCut", "File/Bobbirinchi.html", "File/Bobbirinchi.html"},
                    Lookup{"ShortNameAsked", "File/ikkinc~1.htm", "File/Ikkinchi bob.html"},
                    Lookup{"ShortNameOnDiskAsWritten", "File/BOBBIR~1.HTM", "File/BOBBIR~1.HTM"},
                    Lookup{"ShortNameOnDiskLongInThePage", "File/Beshinchi mashq.html", "File/BESHIN~1.HTM"},
                    Lookup{"SeveralShortNamesOnDisk", "File/Oltinchi bob.html", nullptr},
                    Lookup{"ShortNameNumberedAmongOthers", "File/UCHINC~2.HTM", "File/Uchinchi2.html"},
                    Lookup{"ShortNameNumberBeyondThem", "File/UCHINC~3.HTM", nullptr},
                    Lookup{"ShortNameOfAnotherExtension", "File/IKKINC~1.TXT", nullptr},
                    Lookup{"BarePercent", "File/100%.png", "File/100%.png"},
                    Lookup{"NeverOutOfFile", "File/../Boshqa/SIR~1.HTM", nullptr},
                    Lookup{"NothingLikeIt", "File/boshqa.html", nullptr}),
    [](const testing::TestParamInfo<Lookup>& info) { return info.param.name; });

}  // namespace
