#pragma once
// A stand-in web engine: remembers what it was asked to open and reports the name it is told to.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Exception.h"
#include "FilePath.h"
#include "TWebBrowser.h"

class FakeEngine : public browser::WebEngine {
 public:
  explicit FakeEngine(std::function<void()> notify) : notify_(std::move(notify)) {}

  std::vector<std::string> opened;
  std::u16string locationName;
  bool failLocationName = false;
  bool failNavigate = false;

  void Navigate(const std::string& path) override {
    if (failNavigate) throw vcl::Exception("The page cannot be opened");
    // As the engine finds it.
    opened.push_back(browser::LocalPath(path));
  }
  std::u16string LocationName() const override {
    if (failLocationName) throw vcl::Exception("The location is not known");
    return locationName;
  }
  vcl::NativeWidget* Widget() override { return nullptr; }

  // The page now shown is called name; the engine says so as it would after a load.
  void Show(const std::u16string& name) {
    locationName = name;
    notify_();
  }
  void Notify() { notify_(); }

 private:
  std::function<void()> notify_;
};
