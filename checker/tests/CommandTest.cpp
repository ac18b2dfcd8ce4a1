// The program as a build pipeline runs it: its exit status, its report on stdout, its JSON.

#include <glib.h>
#include <gtest/gtest.h>
#include <json-glib/json-glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include "TempFolder.h"

namespace {

// Filled by both runners: `out` holds stdout after Check and stderr after CheckWithin. `status`
// stays -1 unless the process started and exited by itself, so no expected exit status can match a
// run that failed to start or died of a signal.
struct Outcome {
  int status = -1;
  std::string out;
};

// `asNobody`: run by a user of no rights of its own, as a reader is to a book's folders;
// root may enter any folder.
Outcome Check(const std::vector<std::string>& arguments, bool asNobody = false) {
  // The pointers borrow from `arguments` and CHECKER, which outlive the call. The casts are there
  // because g_spawn_sync takes a non-const array; the null at the end marks its length.
  std::vector<char*> argv;
  // Permission bits do not stop root, so only root has to step down; any other user is already
  // bound by them. The prefix makes setpriv the program that starts, found through PATH, and it
  // then runs the checker.
  if (asNobody && geteuid() == 0)
    for (const char* word : {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"})
      argv.push_back(const_cast<char*>(word));
  argv.push_back(const_cast<char*>(CHECKER));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  g_autofree char* out = nullptr;
  // Holds the raw wait status, not the exit code: WEXITSTATUS means something only after WIFEXITED
  // has said yes, and both only after the spawn itself succeeded.
  int wait = 0;
  Outcome run;
  if (g_spawn_sync(nullptr, argv.data(), nullptr, GSpawnFlags(G_SPAWN_STDERR_TO_DEV_NULL | G_SPAWN_SEARCH_PATH),
                   nullptr, nullptr, &out, nullptr, &wait, nullptr) &&
      WIFEXITED(wait))
    run.status = WEXITSTATUS(wait);
  // `out` is still null when nothing could be started, and a std::string must not be built from
  // null.
  run.out = out ? out : "";
  return run;
}

class Command : public testing::Test {
 protected:
  // Each test starts from this book: the index links to all the other pages, and the one finding
  // is the note on Mundarija.mht, which is HTML and no archive. Tests then overwrite a page to add
  // faults, so that note stays in their counts unless they replace the file.
  void SetUp() override {
    book_.Write("File/Index.html",
                "<meta charset=\"utf-8\"><a href=\"Mundarija.mht\">m</a><a href=\"Adabiyotlar.html\">a</a>"
                "<a href=\"MuALLIFLAR.html\">m</a>");
    book_.Write("File/Mundarija.mht", "<meta charset=\"utf-8\"><p>a page under an archive's name</p>");
    book_.Write("File/Adabiyotlar.html", "<p>a</p>");
    book_.Write("File/MuALLIFLAR.html", "<p>\"m\"</p>");
  }
  TempFolder book_{"checker"};
};

TEST_F(Command, ExitsByWhatItFound) {
  // A note alone does not fail the build: one finding, yet status 0.
  Outcome clean = Check({book_.Path()});
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_NE(clean.out.find("0 xato, 0 ogohlantirish, 1 eslatma"), std::string::npos) << clean.out;
  EXPECT_NE(clean.out.find("0 errors, 0 warnings, 1 note"), std::string::npos) << clean.out;

  book_.Write("File/MuALLIFLAR.html", "<img src=\"yo'q \\\"rasm\\\".png\">");
  Outcome broken = Check({book_.Path()});
  EXPECT_EQ(broken.status, 1) << broken.out;
  EXPECT_NE(broken.out.find("File/MuALLIFLAR.html:1:11: xato: «yo'q \\» havolasi "
                            "File/yo'q \\ faylini koʻrsatadi, u yoʻq: bu rasm buzilgan koʻrinadi. "
                            "Havoladagi nomni tuzating yoki faylni kitobga qoʻshing.\n    missing-target: "),
            std::string::npos)
      << broken.out;

  // The book still holds the broken picture written above, so status 1 here shows that the book
  // was found and checked. Status 2 below stands for a check that could not be made at all.
  EXPECT_EQ(Check({"--", book_.Path()}).status, 1) << "a folder after -- may start with anything";
  EXPECT_EQ(Check({book_.Path() + "/File/Index.html"}).status, 1) << "a page checks its book, as the viewer opens it";
  EXPECT_EQ(Check({book_.Path() + "/yoq"}).status, 2);
  EXPECT_EQ(Check({}).status, 2) << "no folder";
  EXPECT_EQ(Check({"--format=xml", book_.Path()}).status, 2);
  EXPECT_EQ(Check({"--min-level=error", book_.Path()}).status, 2) << "the levels are named in Uzbek";
}

TEST_F(Command, MinLevelLeavesOutWhatIsLessGrave) {
  // One finding of each grade: the missing picture is the error, the link that differs from
  // Adabiyotlar.html only in the case of a letter is the warning, and the note comes from SetUp.
  book_.Write("File/MuALLIFLAR.html", "<img src=\"yoq.png\"><a href=\"adabiyotlar.html\">a</a>");
  struct Level {
    const char* option;
    const char* summary;
  };
  // Each step up drops the lowest grade left from the summary, which counts what is reported and
  // not what was found.
  for (const Level& level : {Level{"--min-level=eslatma", "1 xato, 1 ogohlantirish, 1 eslatma"},
                             Level{"--min-level=ogohlantirish", "1 xato, 1 ogohlantirish, 0 eslatma"},
                             Level{"--min-level=xato", "1 xato, 0 ogohlantirish, 0 eslatma"}}) {
    Outcome run = Check({level.option, book_.Path()});
    EXPECT_EQ(run.status, 1) << level.option << ": the errors still decide";
    EXPECT_NE(run.out.find(level.summary), std::string::npos) << level.option << "\n" << run.out;
  }
}

TEST_F(Command, TheSameFindingInManyPlacesIsOneWithItsCount) {
  std::string page;
  for (int i = 0; i < 1200; ++i) page += "<img src=\"yoq.png\">\n";
  book_.Write("File/MuALLIFLAR.html", page + "<img src=\"boshqa.png\">");
  Outcome text = Check({book_.Path()});
  EXPECT_NE(text.out.find("File/MuALLIFLAR.html:1:11: xato: «yoq.png» havolasi"), std::string::npos) << text.out;
  // The first place is printed in full and the rest are only counted: 1200 - 1 = 1199, grouped
  // with a space in Uzbek and a comma in English.
  EXPECT_NE(text.out.find("(… va yana 1 199 ta shunday)\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("… and 1,199 more like it\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("File/MuALLIFLAR.html:1201:11: xato: «boshqa.png»"), std::string::npos) << text.out;
  // Findings are counted, not places: 1200 uses of one missing picture and one use of another make
  // 2 errors.
  EXPECT_NE(text.out.find("Jami: 2 xato"), std::string::npos) << text.out;

  Outcome json = Check({"--format=json", book_.Path()});
  // The parser owns the whole tree; `root`, `many` and `places` only point into it and are valid
  // as long as it lives.
  g_autoptr(JsonParser) parser = json_parser_new();
  ASSERT_TRUE(json_parser_load_from_data(parser, json.out.c_str(), -1, nullptr)) << json.out;
  JsonObject* root = json_node_get_object(json_parser_get_root(parser));
  JsonObject* many = json_array_get_object_element(json_object_get_array_member(root, "findings"), 0);
  EXPECT_EQ(json_object_get_int_member(many, "count"), 1200);
  JsonArray* places = json_object_get_array_member(many, "places");
  // `count` keeps the full 1200 while the list stops at 1000, so a reader of the JSON must not
  // take the length of `places` for the number of uses.
  ASSERT_EQ(json_array_get_length(places), 1000u) << "the first thousand are listed";
  for (guint i = 0; i < json_array_get_length(places); ++i) {
    JsonObject* place = json_array_get_object_element(places, i);
    EXPECT_STREQ(json_object_get_string_member(place, "file"), "File/MuALLIFLAR.html");
    // ASSERT ends the test at the first wrong place, where EXPECT could print a thousand failures.
    // The cast keeps both sides signed 64-bit.
    ASSERT_EQ(json_object_get_int_member(place, "line"), gint64(i + 1));
    ASSERT_EQ(json_object_get_int_member(place, "column"), 11);
  }
}

// What a folder no reader may enter holds is not said to be missing: the viewer cannot read it.
TEST_F(Command, AFolderNoReaderMayEnterIsUnreadableNotMissing) {
  book_.Write("File/MuALLIFLAR.html", "<a href=\"yopiq/Bob.html\">b</a>");
  book_.Write("File/yopiq/Bob.html", "<p>b</p>");
  // The other user must be able to enter the book itself, or the run would fail on the whole book
  // instead of on the one closed folder.
  ASSERT_EQ(chmod(book_.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod((book_.Path() + "/File/yopiq").c_str(), 0), 0);
  Outcome run = Check({book_.Path()}, true);
  // Opened again before anything is expected, so that the closed folder does not outlast the run
  // whatever the results are.
  chmod((book_.Path() + "/File/yopiq").c_str(), 0755);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("File/MuALLIFLAR.html:1:10: xato: File/yopiq/Bob.html faylini oʻqib boʻlmadi"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("cannot-read: Cannot read File/yopiq/Bob.html: "), std::string::npos) << run.out;
  // The file does exist, so reporting it as missing as well would send the author looking for the
  // wrong fault.
  EXPECT_EQ(run.out.find("missing-target"), std::string::npos) << run.out;
}

TEST_F(Command, EachFindingStaysOnItsTwoLines) {
  // Both a link and a file name hold a real line break here; printed raw, either would split a
  // finding over more lines than its two.
  book_.Write("File/MuALLIFLAR.html", "<a href=\"yo\nq.html\">x</a>");
  book_.Write("File/ikki\nqator.html", "<p>a page nothing leads to</p>");
  Outcome run = Check({book_.Path()});
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < run.out.size(); start = end + 1) {
    end = run.out.find('\n', start);
    lines.push_back(run.out.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 10u) << run.out;  // four findings and the summary
  // Four findings of two lines and a summary of two make the 10 lines asserted above; stopping at
  // i + 2 leaves out the summary, so i takes 0, 2, 4 and 6.
  for (size_t i = 0; i + 2 < lines.size(); i += 2) {
    // rfind with position 0 can match only at the start, which makes it a test for a prefix: the
    // place opens the first line, four spaces the second.
    EXPECT_EQ(lines[i].rfind("File/", 0), 0u) << lines[i];
    EXPECT_EQ(lines[i + 1].rfind("    ", 0), 0u) << lines[i + 1];
  }
  // In the output this is a backslash followed by the letter n, not a line break.
  EXPECT_NE(run.out.find("File/ikki\\nqator.html: eslatma: "), std::string::npos) << run.out;
}

TEST_F(Command, JsonCarriesEveryFindingWithItsPlace) {
  book_.Write("File/MuALLIFLAR.html", "<p>\n<img src='yo\"q \\ rasm\t.png'></p>");
  Outcome run = Check({"--format=json", book_.Path()});
  EXPECT_EQ(run.status, 1);
  g_autoptr(JsonParser) parser = json_parser_new();
  ASSERT_TRUE(json_parser_load_from_data(parser, run.out.c_str(), -1, nullptr)) << run.out;
  JsonObject* root = json_node_get_object(json_parser_get_root(parser));
  EXPECT_EQ(json_object_get_int_member(root, "schema_version"), 3);
  EXPECT_EQ(json_object_get_int_member(root, "errors"), 1);
  EXPECT_EQ(json_object_get_int_member(root, "warnings"), 0);
  EXPECT_EQ(json_object_get_int_member(root, "notes"), 1);
  JsonArray* findings = json_object_get_array_member(root, "findings");
  ASSERT_EQ(json_array_get_length(findings), 2u);
  // File by file: MuALLIFLAR.html before Mundarija.mht, byte for byte.
  JsonObject* missing = json_array_get_object_element(findings, 0);
  EXPECT_STREQ(json_object_get_string_member(missing, "severity"), "error");
  EXPECT_STREQ(json_object_get_string_member(missing, "code"), "missing-target");
  EXPECT_STREQ(json_object_get_string_member(missing, "file"), "File/MuALLIFLAR.html");
  EXPECT_EQ(json_object_get_int_member(missing, "line"), 2);
  EXPECT_EQ(json_object_get_int_member(missing, "column"), 11);
  // `reference` keeps the address as the page has it, tab included, while `target` has lost the
  // tab, as URL parsing drops tabs.
  EXPECT_STREQ(json_object_get_string_member(missing, "reference"), "yo\"q \\ rasm\t.png");
  EXPECT_STREQ(json_object_get_string_member(missing, "target"), "File/yo\"q \\ rasm.png")
      << "looked for as the address the view makes of it";
  EXPECT_STREQ(json_object_get_string_member(missing, "outcome"), "this picture will show broken");
  EXPECT_NE(std::string(json_object_get_string_member(missing, "detail")).find("yo\"q \\ rasm\t.png"),
            std::string::npos)
      << "quotes, backslashes and tabs come through";
  JsonObject* plain = json_array_get_object_element(findings, 1);
  EXPECT_STREQ(json_object_get_string_member(plain, "code"), "plain-page-archive");
  // This finding is about the file as a whole, so the members for a place are absent, rather than
  // present with 0 or null.
  EXPECT_FALSE(json_object_has_member(plain, "line"));
  EXPECT_FALSE(json_object_has_member(plain, "column"));
  EXPECT_FALSE(json_object_has_member(plain, "reference")) << "no reference is at fault";
}

// The check under an address-space limit of `megabytes`: its exit status (-1 when it did not
// exit, as on an abort) and what it said on stderr.
Outcome CheckWithin(size_t megabytes, const std::string& book) {
  const char* argv[] = {CHECKER, book.c_str(), nullptr};
  g_autofree char* err = nullptr;
  int wait = 0;
  Outcome run;
  // GLib calls this in the child between fork and exec, so the limit binds the checker and not the
  // test process. It captures nothing, as it has to convert to a plain function pointer, and gets
  // the size through the user data instead.
  auto limit = [](gpointer data) {
    // Shifting by 20 turns megabytes into bytes: 32 becomes 33,554,432.
    const rlim_t bytes = *static_cast<size_t*>(data) << 20;
    const struct rlimit within = {bytes, bytes};
    setrlimit(RLIMIT_AS, &within);
  };
  if (g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, limit, &megabytes, nullptr,
                   &err, &wait, nullptr) &&
      WIFEXITED(wait))
    run.status = WEXITSTATUS(wait);
  run.out = err ? err : "";
  return run;
}

// The smallest address-space limit, in steps of 8 MB, under which the check of `book` ends
// well; 0 when it ends well under none, as a sanitized build, which reserves its shadow
// memory up front.
size_t SmallestLimitFor(const std::string& book) {
  // Going upward makes the first success the smallest step that fits. Only status 0 counts, so
  // `book` must have no errors: a status of 1 would look like a limit that is too tight at every
  // step.
  for (size_t megabytes = 32; megabytes <= 512; megabytes += 8)
    if (CheckWithin(megabytes, book).status == 0) return megabytes;
  return 0;
}

// Memory that runs out is said in plain words with exit status 2, never an abort: a book whose
// 4 MB page of links takes some 30 MB more than the check itself, under a limit the check of
// a small book just fits in.
TEST_F(Command, MemoryRunningOutIsSaidAndExitsWithTwo) {
  // Measured while the book is still the small one from SetUp; after the large page is written,
  // the limit would have grown to fit that page too.
  const size_t fits = SmallestLimitFor(book_.Path());
  if (!fits) GTEST_SKIP() << "the check does not start under an address-space limit (a sanitized build)";
  std::string page = "<meta charset=utf-8>";
  // Stopping 64 bytes short keeps the page under 4 MB, since a link line is at most 27 bytes long.
  // The names repeat after 50, so the many links share few distinct targets.
  for (int i = 0; page.size() < (4u << 20) - 64; ++i)
    page += "<a href=\"yoq" + std::to_string(i % 50) + ".html\">x</a>\n";
  book_.Write("File/Adabiyotlar.html", page);
  Outcome run = CheckWithin(fits, book_.Path());
  // The missing targets alone would give 1, so 2 shows that the check was given up and not
  // finished.
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("kitob-tekshir: Kitobni tekshirishga kompyuterning xotirasi yetmadi"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Out of memory while checking"), std::string::npos) << run.out;
}

// GLib ends the process where an allocation fails, so an archive larger than the room left is
// refused before it is read, and said with the archive named: the viewer's archive is here
// larger than the whole limit the check of the small book fits in.
TEST_F(Command, AnArchiveThatDoesNotFitIsSaidAndExitsWithTwo) {
  const size_t fits = SmallestLimitFor(book_.Path());
  if (!fits) GTEST_SKIP() << "the check does not start under an address-space limit (a sanitized build)";
  // A real multipart archive this time, so it is opened as one and not as a plain page. If `fits`
  // were 40, its body would be 48 MB of text, which cannot be held under a 40 MB limit whatever
  // else is freed.
  book_.Write("File/Mundarija.mht",
              "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n"
              "--b\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>" +
                  std::string((fits + 8) << 20, 'x') + "</p>\r\n--b--\r\n");
  Outcome run = CheckWithin(fits, book_.Path());
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("kitob-tekshir: File/Mundarija.mht veb-arxivini ochishga kompyuterning xotirasi yetmaydi"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("The web archive File/Mundarija.mht does not fit in the memory the check may use: Reading "
                         "its "),
            std::string::npos)
      << run.out;
  // The limit was set in whole megabytes, so the message can give back exactly the number that was
  // passed in.
  EXPECT_NE(run.out.find("address-space limit " + std::to_string(fits) + " MB"), std::string::npos) << run.out;
}

}  // namespace
