#include <glib.h>

#include <cstdio>
#include <iostream>

#include "BookTitle.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "EndingSignals.h"
#include "Exception.h"
#include "FindBookWithin.h"
#include "Forms.h"
#include "MediumWait.h"
#include "Platform.h"
#include "Reasons.h"
#include "RunFolder.h"
#include "Strings.h"
#include "Unit1.h"

using namespace vcl;

namespace {

int ShowTheBook(const std::optional<book::BookLayout>& book) {
  try {
    Application->Initialize(GtkWithWebKit());
    if (book) {
      BookDir = book->folder == "/" ? book->folder : book->folder + "/";
      Application->Title = Utf8ToUtf16(book::FolderTitle(*book));
    }
    Application->CreateForm(Form1);
    if (book) book::ReadBookTitle(*book, [](const std::string& title) { Application->SetTitle(Utf8ToUtf16(title)); });
    Application->Run();
  } catch (const ENoDisplay& noDisplay) {
    return Application->ShowFatalException(Exception(messages::NoDisplay(noDisplay.Message())));
  } catch (const std::exception& exception) {
    return Application->ShowFatalException(exception);
  }
  return 0;
}

// Said on stderr, and in the error box where there is a screen for one; no window opens.
int RefuseTheBook(const std::string& why) {
  std::cerr << why << '\n';
  try {
    Application->Initialize(GtkWithWebKit());
    Application->ShowException(Exception(why));
  } catch (const ENoDisplay&) {
  }
  return 2;
}

// Where the book is looked for: where the reader named it, else beside the executable.
std::string BookPath(const std::optional<std::string>& named) {
  if (named) return *named;
  g_autofree char* exe = g_file_read_link("/proc/self/exe", nullptr);
  if (!exe) return {};
  g_autofree char* folder = g_path_get_dirname(exe);
  return folder;
}

int Answer(FILE* stream, const std::string& text, int status) {
  fputs(text.c_str(), stream);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine command = ReadCommandLine(argc - 1, argv + 1);
  switch (command.act) {
    case CommandLine::Act::Help: return Answer(stdout, messages::Usage(), 0);
    case CommandLine::Act::Version: return Answer(stdout, messages::Version(KITOB_VERSION), 0);
    case CommandLine::Act::Misused: return Answer(stderr, messages::Misused(DisplayName(command.misused)), 2);
    case CommandLine::Act::ShowBook: break;
  }
  try {
    // Made before any thread starts, as it sets the environment the toolkit and the engine read.
    const RunFolder runFolder;
    EndOnSignals([&runFolder] { runFolder.Remove(); });
    // After the signals are taken: they end the program while the medium keeps the look.
    const std::string path = BookPath(command.book);
    const std::optional<book::BookLayout> found =
        book::FindBookWithin(path, std::chrono::seconds(kMediumAnswersWithin));
    if (!found) return RefuseTheBook(WhyNoAnswer(path, kMediumAnswersWithin));
    if (command.book && found->verdict != book::BookLayout::Verdict::Book) return RefuseTheBook(WhyNoBook(*found));
    GiveTheEngineTheBooksFonts(runFolder.Path(), found->files);
    return ShowTheBook(command.book ? found : std::nullopt);
  } catch (const std::exception& exception) {
    return Application->ShowFatalException(exception);
  }
}
