#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"
#include "TempFolder.h"

namespace {

using Act = CommandLine::Act;
using Verdict = book::BookLayout::Verdict;

struct Arguments {
  const char* name;
  std::vector<std::string> given;  // "@" stands for the folder of a book laid out for the test
  Act act;
  std::optional<Verdict> book;  // none: no book named
  std::string misused;          // "@" as in `given`
};

void PrintTo(const Arguments& arguments, std::ostream* out) { *out << arguments.name; }

class CommandLineRead : public testing::TestWithParam<Arguments> {
 protected:
  void SetUp() override { book_.Write("File/Index.html", "i"); }
  TempFolder book_{"command-line"};
};

TEST_P(CommandLineRead, TellsWhatTheReaderAskedFor) {
  auto laidOut = [&](const std::string& argument) { return argument == "@" ? book_.Path() : argument; };
  std::vector<std::string> given;
  for (const std::string& argument : GetParam().given) given.push_back(laidOut(argument));
  std::vector<const char*> arguments;
  for (const std::string& argument : given) arguments.push_back(argument.c_str());
  const CommandLine command = ReadCommandLine(int(arguments.size()), arguments.data());
  EXPECT_EQ(command.act, GetParam().act);
  EXPECT_EQ(command.misused, laidOut(GetParam().misused));
  ASSERT_EQ(command.book.has_value(), GetParam().book.has_value());
  if (!command.book) return;
  EXPECT_EQ(command.book->verdict, *GetParam().book);
  if (command.book->verdict == Verdict::Book) {
    EXPECT_EQ(command.book->folder, book_.Path());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRead,
    testing::Values(Arguments{"Nothing", {}, Act::ShowBook, std::nullopt, ""},
                    Arguments{"ABook", {"@"}, Act::ShowBook, Verdict::Book, ""},
                    Arguments{"NoBook", {"/yoq/kitob"}, Act::ShowBook, Verdict::NoSuchFolder, ""},
                    Arguments{"Help", {"--help"}, Act::Help, std::nullopt, ""},
                    Arguments{"HelpWins", {"@", "--help"}, Act::Help, std::nullopt, ""},
                    Arguments{"Version", {"--version"}, Act::Version, std::nullopt, ""},
                    Arguments{"BookAfterOptionsEnd", {"--", "@"}, Act::ShowBook, Verdict::Book, ""},
                    Arguments{
                        "HelpAfterOptionsEndIsAFolder", {"--", "--help"}, Act::ShowBook, Verdict::NoSuchFolder, ""},
                    Arguments{"UnknownOption", {"--full-screen"}, Act::Misused, std::nullopt, "--full-screen"},
                    Arguments{"ShortOption", {"-f"}, Act::Misused, std::nullopt, "-f"},
                    Arguments{"TwoBooks", {"@", "@"}, Act::Misused, std::nullopt, "@"}),
    [](const testing::TestParamInfo<Arguments>& info) { return info.param.name; });

TEST(WhyNoBook, SaysWhatWasLookedForAndWhere) {
  TempFolder root{"command-line"};
  root.Write("bosh/hujjat.txt", "x");
  const std::string path = root.Path() + "/bosh";
  const char* arguments[] = {path.c_str()};
  const CommandLine command = ReadCommandLine(1, arguments);
  ASSERT_TRUE(command.book);
  const std::string why = WhyNoBook(*command.book);
  EXPECT_NE(why.find("File jildi topilmadi"), std::string::npos) << why;
  EXPECT_NE(why.find(path), std::string::npos) << why;
  EXPECT_NE(why.find('\n'), std::string::npos) << "the detail goes beneath: " << why;
}

}  // namespace
