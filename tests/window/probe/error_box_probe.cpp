// Shows the class library's error box with the text given on the command line, as the program
// shows it for an error that keeps its window from being created, and ends when it is dismissed.
#include <gtk/gtk.h>

#include "ErrorBox.h"

int main(int argc, char** argv) {
  if (argc != 2 || !gtk_init_check()) return 2;
  vcl::gtk::RunErrorBox("Application Error", argv[1], nullptr);
  return 0;
}
