/*
 * Checks how arguments become an act, a book and a misused argument, one table row a test, and
 * what the reader is told when no book is found. Rows are built before any test folder exists, so
 * they write "@" for it, and the test puts the real path in both the input and the expected
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"
#include "TempFolder.h"

namespace {

using Act = CommandLine::Act;

struct Arguments {
  const char* name;
  std::vector<std::string> given;  // "@" stands for a folder of the test's own
  Act act;
  std::optional<std::string> book;  // the path the book is named by, "@" as in `given`; none: no book named
  std::string misused;              // "@" as in `given`
};

// GoogleTest finds this by its name and the argument's type, and shows the row's name in messages
// instead of a dump of its bytes.
void PrintTo(const Arguments& arguments, std::ostream* out) { *out << arguments.name; }

class CommandLineRead : public testing::TestWithParam<Arguments> {
 protected:
  TempFolder book_{"command-line"};
};

TEST_P(CommandLineRead, TellsWhatTheReaderAskedFor) {
  // Only an argument that is exactly "@" is replaced; "@/File" would pass through as it stands.
  auto laidOut = [&](const std::string& argument) { return argument == "@" ? book_.Path() : argument; };
  std::vector<std::string> given;
  for (const std::string& argument : GetParam().given) given.push_back(laidOut(argument));
  // These pointers borrow from the strings in `given`, so that list is filled completely first:
  // growing it later could move the strings. The program's own name is not among them, so the row
  // without arguments passes a count of 0.
  std::vector<const char*> arguments;
  for (const std::string& argument : given) arguments.push_back(argument.c_str());
  const CommandLine command = ReadCommandLine(int(arguments.size()), arguments.data());
  EXPECT_EQ(command.act, GetParam().act);
  EXPECT_EQ(command.misused, laidOut(GetParam().misused));
  // Stops the test when just one side names a book, so the check below can read both values.
  ASSERT_EQ(command.book.has_value(), GetParam().book.has_value());
  if (command.book) {
    EXPECT_EQ(*command.book, laidOut(*GetParam().book));
  }
}

// Row names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. In TwoBooks both arguments are the same folder, so that row shows that a second
// book is refused but not which of the two is reported.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRead,
    testing::Values(Arguments{"Nothing", {}, Act::ShowBook, std::nullopt, ""},
                    Arguments{"ABook", {"@"}, Act::ShowBook, "@", ""},
                    Arguments{"NoBook", {"/yoq/kitob"}, Act::ShowBook, "/yoq/kitob", ""},
                    Arguments{"Help", {"--help"}, Act::Help, std::nullopt, ""},
                    Arguments{"HelpWins", {"@", "--help"}, Act::Help, std::nullopt, ""},
                    Arguments{"Version", {"--version"}, Act::Version, std::nullopt, ""},
                    Arguments{"BookAfterOptionsEnd", {"--", "@"}, Act::ShowBook, "@", ""},
                    Arguments{"HelpAfterOptionsEndIsAFolder", {"--", "--help"}, Act::ShowBook, "--help", ""},
                    Arguments{"UnknownOption", {"--full-screen"}, Act::Misused, std::nullopt, "--full-screen"},
                    Arguments{"ShortOption", {"-f"}, Act::Misused, std::nullopt, "-f"},
                    Arguments{"TwoBooks", {"@", "@"}, Act::Misused, std::nullopt, "@"}),
    [](const testing::TestParamInfo<Arguments>& info) { return info.param.name; });

// The folder exists and holds a file, but no File folder, so the search fails for want of the book
// and not of the path. The message must hold the reason, the path searched and a line break; their
// order is not checked.
TEST(WhyNoBook, SaysWhatWasLookedForAndWhere) {
  TempFolder root{"command-line"};
  root.Write("bosh/hujjat.txt", "x");
  const std::string path = root.Path() + "/bosh";
  const std::string why = WhyNoBook(book::FindBook(path));
  EXPECT_NE(why.find("File jildi topilmadi"), std::string::npos) << why;
  EXPECT_NE(why.find(path), std::string::npos) << why;
  EXPECT_NE(why.find('\n'), std::string::npos) << "the detail goes beneath: " << why;
}

}  // namespace
