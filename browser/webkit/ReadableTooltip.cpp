#include "ReadableTooltip.h"

#include "ShownText.h"

namespace {

void ShortenText(GtkLabel* label, GParamSpec*) {
  const char* text = gtk_label_get_text(label);
  const std::string shown = ShownText(text);
  if (shown != text) gtk_label_set_text(label, shown.c_str());
}

// The web view sets its text on the tooltip in its own handler, which runs after this one and
// keeps the text to itself; the tooltip's label is reached through a widget put in beside it
// for a moment, and shortens what it is given from then on.
gboolean WatchTooltipLabel(GtkWidget*, int, int, gboolean, GtkTooltip* tooltip, gpointer) {
  GtkWidget* marker = gtk_label_new(nullptr);
  gtk_tooltip_set_custom(tooltip, marker);
  for (GtkWidget* sibling = gtk_widget_get_first_child(gtk_widget_get_parent(marker)); sibling;
       sibling = gtk_widget_get_next_sibling(sibling))
    if (sibling != marker && GTK_IS_LABEL(sibling) &&
        !g_signal_handler_find(sibling, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, reinterpret_cast<gpointer>(ShortenText),
                               nullptr))
      g_signal_connect(sibling, "notify::label", G_CALLBACK(ShortenText), nullptr);
  gtk_tooltip_set_custom(tooltip, nullptr);
  return FALSE;
}

}  // namespace

void KeepTooltipsReadable(GtkWidget* view) {
  g_signal_connect(view, "query-tooltip", G_CALLBACK(WatchTooltipLabel), nullptr);
}
