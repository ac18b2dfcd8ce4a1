// The look for the book's fonts: what it takes from a book's folder, and that a look its medium
// holds costs the caller no more than its deadline and is never waited for again.
#include "BookFontSearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A temporary folder standing for a book's, removed with all it holds when the test ends.
class BookFolder {
 public:
  BookFolder() {
    // mkdtemp writes the unique name over the X's in place, so this has to be a writable array.
    char name[] = "/tmp/kitob-fonts-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~BookFolder() { fs::remove_all(path_); }
  std::string Write(const std::string& name) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name) << "font";
    return (path_ / name).string();
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Both sides are sorted before comparing, so no test depends on the order a folder is listed in.
std::vector<std::string> Sorted(std::vector<std::string> files) {
  std::ranges::sort(files);
  return files;
}

TEST(FontFilesInTest, TakesTheRegularFontFilesOfEveryFolderBelow) {
  const BookFolder book;
  const std::vector<std::string> fonts = {book.Write("Times.ttf"), book.Write("shrift/ichki/Arial.OTF"),
                                          book.Write("shrift/Courier.Ttc")};
  book.Write("sahifa.htm");
  // A bare "ttf" has no dot, hence no extension.
  book.Write("ttf");
  // From here on, the names end like fonts but belong to a folder, a link and a pipe, none of them
  // a regular file.
  fs::create_directories(book.Path() / "papka.ttf");
  fs::create_symlink(fonts[0], book.Path() / "havola.ttf");
  fs::create_directory_symlink("/usr/share/fonts", book.Path() / "tizim");
  ASSERT_EQ(mkfifo((book.Path() / "quvur.ttf").c_str(), 0600), 0);
  EXPECT_EQ(Sorted(FontFilesIn(book.Path())), Sorted(fonts));
}

TEST(FontFilesInTest, AFolderThatCannotBeListedHasNoFonts) { EXPECT_TRUE(FontFilesIn("/nowhere/File").empty()); }

TEST(FontFilesInTest, LooksAtNoMoreThanTwentyThousandEntries) {
  const BookFolder book;
  // One file over the limit, all with a font's name: 20001 are written and 20000 come back.
  for (int i = 0; i < 20001; ++i) std::ofstream(book.Path() / ("f" + std::to_string(i) + ".ttf"));
  EXPECT_EQ(FontFilesIn(book.Path()).size(), 20000u);
}

TEST(BookFontSearchTest, GivesWhatTheLookFound) {
  BookFontSearch search([] { return std::vector<std::string>{"/kitob/File/a.ttf"}; });
  EXPECT_EQ(search.Found(10s), std::vector<std::string>{"/kitob/File/a.ttf"});
  // With no time to wait, the answer must come from what the first call got.
  EXPECT_EQ(search.Found(0ms), std::vector<std::string>{"/kitob/File/a.ttf"});
}

// A medium that holds the listing until the test lets it go.
class HeldMedium {
 public:
  BookFontSearch::Look Listing() {
    // The look shares ownership of what it uses and never refers to the HeldMedium, so it may
    // outlive it.
    return [answer = answer_, listed = listed_] {
      listed->set_value();
      answer.wait();
      return std::vector<std::string>{"/kitob/File/a.ttf"};
    };
  }
  void WaitUntilListed() const { listed_->get_future().wait(); }
  void Answer() { release_.set_value(); }
  ~HeldMedium() {
    // Lets go a look still held when a test ends early; a second set_value would throw.
    if (answer_.wait_for(0s) != std::future_status::ready) release_.set_value();
  }

 private:
  std::promise<void> release_;
  // Made from release_, which must therefore be declared first.
  std::shared_future<void> answer_ = release_.get_future().share();
  std::shared_ptr<std::promise<void>> listed_ = std::make_shared<std::promise<void>>();
};

TEST(BookFontSearchTest, ALookTheMediumHoldsIsGivenUpAtTheDeadlineForGood) {
  HeldMedium medium;
  BookFontSearch search(medium.Listing());
  // Makes sure the look is under way and held, not merely unstarted, when the deadline runs.
  medium.WaitUntilListed();
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_TRUE(search.Found(200ms).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 5s);
  medium.Answer();
  // Once given up, a late answer changes nothing: the engine's processes all see the same fonts.
  EXPECT_TRUE(search.Found(10s).empty());
}

TEST(BookFontSearchTest, EndsWithoutWaitingForALookTheMediumHolds) {
  HeldMedium medium;
  std::future<void> ended = std::async(std::launch::async, [&medium] {
    BookFontSearch search(medium.Listing());
    // The search is destroyed on leaving this block, with the look still held; `ended` becomes
    // ready only after that.
    medium.WaitUntilListed();
  });
  EXPECT_EQ(ended.wait_for(30s), std::future_status::ready);
  // Must come before `ended` goes: its destructor waits for the task, which would hang here if the
  // search did wait for its look.
  medium.Answer();
}

}  // namespace
