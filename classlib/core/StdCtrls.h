#pragma once
#include <string>

#include "Control.h"

namespace vcl {

// A framed panel for other controls; drawn with an etched frame and, here, no caption.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);
  void Paint(TCanvas& canvas) override;
};

// A single-line text field.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase charCase);

  void ScaleBy(int m, int d) override;
  void CreateNative(Backend& backend, NativeControl& parent) override;

 private:
  std::string Cased(const std::string& text) const;
  std::string text_;
  TEditCharCase charCase_ = TEditCharCase::ecNormal;
};

}  // namespace vcl
