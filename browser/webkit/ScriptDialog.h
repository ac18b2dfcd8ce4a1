#pragma once
// A page's alert, confirm or prompt, shown in a window of ours: titled with
// the application's title, its buttons in the book's language, and never
// modal, so the toolbar goes on working while it is open.

#include <webkit/webkit.h>

#include <functional>
#include <string>

class ScriptDialog {
 public:
  // `stopPage` is called when the reader asks for no more of this page's dialogs.
  ScriptDialog(WebKitScriptDialog* dialog, GtkWindow* parent, std::function<void()> stopPage);
  // Closes the window and lets the page go on, as if the reader had cancelled.
  ~ScriptDialog();
  ScriptDialog(const ScriptDialog&) = delete;
  ScriptDialog& operator=(const ScriptDialog&) = delete;

  bool IsOpen() const { return dialog_ != nullptr; }

 private:
  void Finish(bool confirmed);
  GtkWidget* Button(const std::string& label, void (*clicked)(GtkButton*, ScriptDialog*));

  WebKitScriptDialog* dialog_;
  GtkWindow* window_;
  GtkEditable* entry_ = nullptr;  // a prompt's text
  std::function<void()> stopPage_;
};
