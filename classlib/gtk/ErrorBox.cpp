#include "ErrorBox.h"

namespace vcl::gtk {

void RunErrorBox(const std::string& caption, const std::string& text, GtkWindow* owner) {
  GtkWidget* box = gtk_window_new();
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  gtk_window_set_modal(GTK_WINDOW(box), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(box), FALSE);
  if (owner) gtk_window_set_transient_for(GTK_WINDOW(box), owner);

  GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_margin_start(content, 16);
  gtk_widget_set_margin_end(content, 16);
  gtk_widget_set_margin_top(content, 16);
  gtk_widget_set_margin_bottom(content, 12);
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-error");
  gtk_image_set_pixel_size(GTK_IMAGE(icon), 32);
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  // Beside the icon, GTK 4.8's row asks a wrapping label for its height at the label's natural
  // width, but without a width takes the label's height at its widest: the two disagree and GTK
  // complains on stderr. A column of its own asks the label the same way both times.
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append(GTK_BOX(column), label);
  gtk_box_append(GTK_BOX(row), icon);
  gtk_box_append(GTK_BOX(row), column);
  GtkWidget* ok = gtk_button_new_with_label("OK");
  gtk_widget_set_halign(ok, GTK_ALIGN_CENTER);
  gtk_widget_set_size_request(ok, 75, -1);
  gtk_box_append(GTK_BOX(content), row);
  gtk_box_append(GTK_BOX(content), ok);
  gtk_window_set_child(GTK_WINDOW(box), content);
  gtk_window_set_default_widget(GTK_WINDOW(box), ok);

  g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
  g_signal_connect_swapped(ok, "clicked", G_CALLBACK(gtk_window_close), box);
  g_signal_connect_swapped(box, "destroy", G_CALLBACK(g_main_loop_quit), loop);
  gtk_window_present(GTK_WINDOW(box));
  gtk_widget_grab_focus(ok);
  g_main_loop_run(loop);
}

}  // namespace vcl::gtk
