// kitob-tekshir: checks a book before it ships, the way the viewer will show it.
//
//   kitob-tekshir [--format=text|json] [--min-level=xato|ogohlantirish|eslatma] FOLDER

#include <cstdio>
#include <new>
#include <string>

#include "BookCheck.h"
#include "CheckMessages.h"
#include "CheckStopped.h"
#include "ReportOutput.h"

namespace {

constexpr char kUsage[] =
    "Foydalanish: kitob-tekshir [--format=text|json] [--min-level=xato|ogohlantirish|eslatma] JILD\n"
    "Usage: kitob-tekshir [--format=text|json] [--min-level=xato|ogohlantirish|eslatma] FOLDER\n"
    "FOLDER is the book's folder (the one holding File), its File folder or a page in File.\n"
    "--min-level leaves out findings less grave than the level named (errors, warnings, notes).\n";

// Shares status 2 with a stopped check and a folder that is no book; stderr keeps stdout for
// reports.
int Usage() {
  fputs(kUsage, stderr);
  return 2;
}

int Stopped(const Said& said) {
  fprintf(stderr, "kitob-tekshir: %s\n    %s\n", said.sentence.c_str(), said.detail.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string format = "text", folder;
  Severity least = Severity::Note;
  // Cleared by "--", after which a folder name may begin with a dash.
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (options && argument == "--help") {
      fputs(kUsage, stdout);
      return 0;
    }
    if (options && argument == "--")
      options = false;
    else if (options && argument.rfind("--format=", 0) == 0)
      format = argument.substr(9);
    else if (options && argument.rfind("--min-level=", 0) == 0) {
      // 12 is the length of "--min-level=". An unknown word ends the run here, while a bad format
      // waits until the loop is done, so a later --format replaces it.
      if (!LevelNamed(argument.substr(12), least)) return Usage();
    } else if (folder.empty() && !(options && argument.rfind("-", 0) == 0))
      folder = argument;
    else
      return Usage();
  }
  if (folder.empty() || (format != "text" && format != "json")) return Usage();
  try {
    Report report = CheckBook(folder);
    // Filtering comes before printing, so the totals cover just what is shown; errors are kept, so
    // the exit status is the same at any level.
    report.KeepFrom(least);
    // The whole report is built before a byte is written, so memory running out while building it
    // leaves stdout empty for the catch below.
    fputs((format == "json" ? ReportJson(report) : ReportText(report)).c_str(), stdout);
    return ExitStatus(report);
  } catch (const CheckStopped& stopped) {
    return Stopped(stopped.said);
  } catch (const std::bad_alloc&) {
    // What the check held is given back as the stack unwinds, so there is room to say so.
    return Stopped(says::OutOfMemory(folder));
  }
}
