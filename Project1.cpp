#include "Dialogs.h"
#include "EndingSignals.h"
#include "Exception.h"
#include "Forms.h"
#include "Platform.h"
#include "RunFolder.h"
#include "Unit1.h"

using namespace vcl;

namespace {

int ShowTheBook() {
  try {
    Application->Initialize(GtkWithWebKit());
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const ENoDisplay& noDisplay) {
    return Application->ShowFatalException(Exception(messages::NoDisplay(noDisplay.Message())));
  } catch (const std::exception& exception) {
    return Application->ShowFatalException(exception);
  }
  return 0;
}

}  // namespace

int main() {
  try {
    // Made before any thread starts, as it sets the environment the toolkit and the engine read.
    const RunFolder runFolder;
    EndOnSignals([&runFolder] { runFolder.Remove(); });
    return ShowTheBook();
  } catch (const std::exception& exception) {
    return Application->ShowFatalException(exception);
  }
}
