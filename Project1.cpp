#include "Forms.h"
#include "Platform.h"
#include "Unit1.h"

using namespace vcl;

int main() {
  try {
    Application->Initialize(GtkWithWebKit());
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const std::exception& exception) {
    return Application->ShowFatalException(exception);
  }
  return 0;
}
