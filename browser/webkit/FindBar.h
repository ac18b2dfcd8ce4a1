#pragma once
// The reader's find bar: a strip of ours laid over the page's bottom edge, so neither the
// toolbar nor the page moves when it comes or goes. It holds the field, the count ("3 / 17"),
// the previous and next buttons, the whole book's search and the close button; its own keys
// are Enter and F3 for the next match, with Shift for the one before, and Escape to close.

#include <gtk/gtk.h>

#include <functional>
#include <string>

class FindBar {
 public:
  struct Events {
    std::function<void(const std::string& query)> queryChanged;
    std::function<void(int by)> step;   // +1 next, -1 previous
    std::function<void(int by)> enter;  // Enter, with Shift -1
    std::function<void()> wholeBook;
    std::function<void()> closed;
  };
  explicit FindBar(Events events);
  ~FindBar();

  GtkWidget* Widget() const { return bar_; }
  // Shows the bar with its field focused and its text chosen, to be typed over.
  void Open();
  void Close();
  bool IsOpen() const;
  std::string Query() const;
  void ShowCount(int current, int total);

 private:
  static gboolean OnKey(GtkEventControllerKey*, guint key, guint, GdkModifierType state, FindBar* self);

  Events events_;
  GtkWidget* bar_;
  GtkWidget* field_;
  GtkWidget* count_;
  gint64 openedAt_ = 0;
};
