/*
 * Builds the widgets for one script dialog and carries the reader's choice back to the waiting
 * page. Each button, the window's close and the destructor end in Finish, which answers the page
 * once and hides the window. The window itself lives until the destructor, so the owner may keep
 * an answered dialog and ask IsOpen.
 */
#include "ScriptDialog.h"

#include "Dialogs.h"
#include "ForeignWindows.h"
#include "ShownText.h"

// The reference taken here keeps the dialog unanswered after the signal's handler returns; Finish
// gives it up.
ScriptDialog::ScriptDialog(WebKitScriptDialog* dialog, GtkWindow* parent, std::function<void()> stopPage)
    : dialog_(webkit_script_dialog_ref(dialog)),
      window_(GTK_WINDOW(gtk_window_new())),
      stopPage_(std::move(stopPage)) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  // With no parent, or a parent without a title, the application's name stands in.
  const char* title = parent ? gtk_window_get_title(parent) : nullptr;
  gtk_window_set_title(window_, title ? title : g_get_application_name());
  if (parent) gtk_window_set_transient_for(window_, parent);
  gtk_window_set_resizable(window_, FALSE);
  StopToolkitKeys(window_);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_margin_start(box, 16);
  gtk_widget_set_margin_end(box, 16);
  gtk_widget_set_margin_top(box, 16);
  gtk_widget_set_margin_bottom(box, 16);
  GtkWidget* message = gtk_label_new(ShownText(webkit_script_dialog_get_message(dialog)).c_str());
  gtk_label_set_wrap(GTK_LABEL(message), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(message), 60);
  gtk_label_set_xalign(GTK_LABEL(message), 0);
  gtk_box_append(GTK_BOX(box), message);
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    GtkWidget* entry = gtk_entry_new();
    entry_ = GTK_EDITABLE(entry);
    KeepTextPopupsClosed(GTK_WIDGET(gtk_editable_get_delegate(entry_)));
    gtk_editable_set_text(entry_, webkit_script_dialog_prompt_get_default_text(dialog));
    gtk_box_append(GTK_BOX(box), entry);
  }
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_widget_set_halign(buttons, GTK_ALIGN_END);
  gtk_box_append(GTK_BOX(buttons), Button(messages::DialogStopPage(), [](GtkButton*, ScriptDialog* self) {
                   // Copied first, so that the call after Finish needs nothing from this object.
                   auto stop = self->stopPage_;
                   self->Finish(false);
                   stop();
                 }));
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT)
    gtk_box_append(GTK_BOX(buttons),
                   Button(messages::DialogCancel(), [](GtkButton*, ScriptDialog* self) { self->Finish(false); }));
  GtkWidget* ok = Button(messages::DialogOk(), [](GtkButton*, ScriptDialog* self) { self->Finish(true); });
  gtk_box_append(GTK_BOX(buttons), ok);
  gtk_box_append(GTK_BOX(box), buttons);
  gtk_window_set_child(window_, box);
  gtk_window_set_default_widget(window_, ok);
  // TRUE keeps GTK from destroying the window by itself: window_ must stay valid for the
  // destructor.
  g_signal_connect(window_, "close-request", G_CALLBACK(+[](GtkWindow*, ScriptDialog* self) {
                     self->Finish(false);
                     return TRUE;
                   }),
                   this);
  gtk_window_present(window_);
}

// A dialog still open is answered as cancelled; after OK, Finish returns at once and the confirmed
// answer stands.
ScriptDialog::~ScriptDialog() {
  Finish(false);
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_window_destroy(window_);
}

GtkWidget* ScriptDialog::Button(const std::string& label, void (*clicked)(GtkButton*, ScriptDialog*)) {
  GtkWidget* button = gtk_button_new_with_label(label.c_str());
  g_signal_connect(button, "clicked", G_CALLBACK(clicked), this);
  return button;
}

void ScriptDialog::Finish(bool confirmed) {
  if (!dialog_) return;
  WebKitScriptDialog* dialog = dialog_;
  // Cleared before anything else, so a second call, even one made while closing, finds nothing to
  // answer.
  dialog_ = nullptr;
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM || type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
    webkit_script_dialog_confirm_set_confirmed(dialog, confirmed);
  // Null marks a cancelled prompt, while OK on an empty entry gives "".
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) webkit_script_dialog_prompt_set_text(dialog, confirmed ? gtk_editable_get_text(entry_) : nullptr);
  webkit_script_dialog_close(dialog);
  webkit_script_dialog_unref(dialog);
  // Only hidden, as this may be running inside a click handler of one of the window's own buttons.
  gtk_widget_set_visible(GTK_WIDGET(window_), FALSE);
}
