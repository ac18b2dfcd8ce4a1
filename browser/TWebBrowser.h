#pragma once
// The web browser component: a control that shows web pages, opened by file path.
#include <functional>
#include <memory>
#include <string>

#include "Control.h"
#include "Types.h"

namespace browser {

using TCommandStateChangeEvent = std::function<void(vcl::TObject* Sender, int Command, bool Enable)>;

// The web engine behind the component.
class WebEngine {
 public:
  virtual ~WebEngine() = default;
  // Opens a local file; the path is a file name, the bytes the system knows it by, with "\"
  // or "/" between folders (see FilePath.h). Returns at once: finding the file may wait on the
  // book's medium, which the window's thread never does.
  virtual void Navigate(const std::string& path) = 0;
  // The web archive at the path, written as for Navigate, is read and indexed now, off the
  // window's thread, so that a Navigate to it soon after finds it ready; anything else, and an
  // archive asked for already, is left as it is.
  virtual void OpenAhead(const std::string& path) = 0;
  // The name of the page shown now (see the engine for what it is for each kind of page).
  virtual std::u16string LocationName() const = 0;
  // The toolkit widget that shows the pages.
  virtual vcl::NativeWidget* Widget() = 0;
  // Through the pages visited, as the reader's keys ask (ReaderKeys.h); nothing where there
  // is no page that way.
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  // The keyboard comes to the page from outside it: to its first control that takes the
  // keyboard, or its last one coming back, and to the page itself where it has none.
  virtual void EnterPage(bool atStart) = 0;
  // The find bar: shown with its field focused; a step `by` matches on (on to the book's next
  // page that has one past the page's last); closed, the keyboard given back to the page.
  // Closing a bar that is not shown does nothing and says so.
  virtual void OpenFind() = 0;
  virtual void FindStep(int by) = 0;
  virtual bool CloseFind() = 0;
  // The page's zoom `by` steps, or back to its own size for 0; kept from page to page for
  // the rest of the run, and never written anywhere.
  virtual void Zoom(int by) = 0;
  // The page shown, through the toolkit's print dialog.
  virtual void Print() = 0;
};

// What the engine tells the component.
struct EngineEvents {
  // What the page offers may have changed: during and after every navigation, the last time
  // once the new page is the one shown.
  std::function<void()> commandStateChange;
  // A key pressed in the page that the page let through (it did not take it for itself), or
  // in a field of the engine's own (the find bar's); true when the program answered it, and
  // otherwise the field's.
  std::function<bool(const vcl::TKeyPress&)> keyLetThrough;
  // The page shown in the whole view closed its window (window.close()) while answering the
  // reader's own click or key.
  std::function<void()> pageClosedWindow;
};

using WebEngineFactory = std::function<std::unique_ptr<WebEngine>(EngineEvents events)>;
void SetWebEngineFactory(WebEngineFactory factory);

// Makes the component known to form definitions as TWebBrowser.
void RegisterWebBrowser();

class TWebBrowser : public vcl::TWinControl {
 public:
  explicit TWebBrowser(vcl::TComponent* owner);
  ~TWebBrowser() override;

  // Opens the page at a path written with "\" or "/" between folders.
  void Navigate(const std::u16string& path);
  // The archive the reader is about to open, read ahead (see WebEngine::OpenAhead).
  void OpenAhead(const std::u16string& path);
  std::u16string LocationName();
  TCommandStateChangeEvent OnCommandStateChange;

  void CreateNative(vcl::Backend& backend, vcl::NativeControl& parent) override;
  // The reader's keys (ReaderKeys.h), wherever the keyboard is.
  bool ShortCut(const vcl::TKeyPress& key) override;
  void EnterFocus(bool forward) override;

 private:
  WebEngine& Engine();
  void CloseForm();
  std::unique_ptr<WebEngine> engine_;
};

}  // namespace browser
