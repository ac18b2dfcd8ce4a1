#pragma once
// The reader's find bar: a strip of ours laid over the page's bottom edge, so neither the
// toolbar nor the page moves when it comes or goes. It holds the field, the count ("3 / 17"),
// the previous and next buttons, the whole book's search and the close button. Its own key is
// Enter for the next match, with Shift for the one before; every other key is first the
// reader's keys' (F3, Escape, Ctrl+Q…), answered as in any text field, and then the field's.

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

class FindBar {
 public:
  struct Events {
    std::function<void(const std::string& query)> queryChanged;
    std::function<void(int by)> step;   // +1 next, -1 previous
    std::function<void(int by)> enter;  // Enter, with Shift -1
    std::function<void()> wholeBook;
    std::function<void()> closed;
    // A key pressed in the bar; true when the program answered it. `inField`: the field has
    // the keyboard, and keys that edit text are its own.
    std::function<bool(guint key, guint code, GdkModifierType state, bool inField)> readerKey;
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
  static gboolean OnKey(GtkEventControllerKey* keys, guint key, guint code, GdkModifierType state, FindBar* self);
  bool FieldHasKeyboard() const;
  // A character the field is about to take, typed at `time`: false to let the field type it
  // as usual, true when it went in before those typed after it.
  bool TypeInOrder(gunichar character, guint32 time);

  Events events_;
  GtkWidget* bar_;
  GtkWidget* field_;
  GtkWidget* count_;
  gint64 openedAt_ = 0;
  // The characters typed in a row at the field's end, from `typedFrom_`, and when each was
  // typed: the page hands back the keys typed into it before the bar took the keyboard only
  // after keys typed since, and each goes in where it was typed.
  int typedFrom_ = 0;
  std::vector<guint32> typedAt_;
};
