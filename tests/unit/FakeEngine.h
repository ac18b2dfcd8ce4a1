#pragma once
// A stand-in web engine: remembers what it was asked to open and to do, and reports the name
// it is told to.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Exception.h"
#include "FilePath.h"
#include "TWebBrowser.h"

class FakeEngine : public browser::WebEngine {
 public:
  explicit FakeEngine(browser::EngineEvents events) : events_(std::move(events)) {}

  std::vector<std::string> opened;
  std::vector<std::string> moves;  // "back", "forward", "find", "find 1", "zoom -1", "print"…
  bool findOpen = false;
  std::u16string locationName;
  bool failLocationName = false;
  bool failNavigate = false;

  void Navigate(const std::string& path) override {
    if (failNavigate) throw vcl::Exception("The page cannot be opened");
    // As the engine finds it.
    opened.push_back(browser::LocalPath(path));
  }
  void OpenAhead(const std::string& path) override { openedAhead.push_back(browser::LocalPath(path)); }
  std::vector<std::string> openedAhead;
  std::u16string LocationName() const override {
    if (failLocationName) throw vcl::Exception("The location is not known");
    return locationName;
  }
  vcl::NativeWidget* Widget() override { return nullptr; }
  void GoBack() override { moves.push_back("back"); }
  void GoForward() override { moves.push_back("forward"); }
  void EnterPage(bool atStart) override { entered.push_back(atStart ? "first" : "last"); }
  std::vector<std::string> entered;  // where the keyboard came into the page
  void OpenFind() override {
    findOpen = true;
    moves.push_back("find");
  }
  void FindStep(int by) override { moves.push_back("find " + std::to_string(by)); }
  bool CloseFind() override {
    if (!findOpen) return false;
    findOpen = false;
    moves.push_back("close find");
    return true;
  }
  void Zoom(int by) override { moves.push_back("zoom " + std::to_string(by)); }
  void Print() override { moves.push_back("print"); }

  // The page now shown is called name; the engine says so as it would after a load.
  void Show(const std::u16string& name) {
    locationName = name;
    events_.commandStateChange();
  }
  void Notify() { events_.commandStateChange(); }
  // The reader pressed `key` in the page, which let it through, or in the find bar; true when
  // the program answered it.
  bool LetThrough(const vcl::TKeyPress& key) { return events_.keyLetThrough(key); }
  // The page closed its window at the reader's click.
  void CloseWindow() { events_.pageClosedWindow(); }

 private:
  browser::EngineEvents events_;
};
