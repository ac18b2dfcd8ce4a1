// The classes a form definition can name, with the properties it can set.
#include "StandardClasses.h"

#include "Buttons.h"
#include "FormReader.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Strings.h"

namespace vcl {

namespace {

// What a form definition may set that changes nothing in this class library. Definitions carry
// these, so the reader takes them, whatever their value, and sets nothing.
struct IgnoredProperty {
  const char* className;
  const char* name;
};

constexpr IgnoredProperty kIgnoredProperties[] = {
    {"TControl", "Font.Charset"},  // Pango finds each character's glyphs by its script, in any font
    {"TForm", "Caption"},          // the window takes the application's title, which the desktop shows
    {"TForm", "Left"},             // GTK 4 leaves where a window goes to the window manager
    {"TForm", "Top"},              // GTK 4 leaves where a window goes to the window manager
    {"TForm", "Position"},         // GTK 4 leaves where a window goes to the window manager
    {"TForm", "OldCreateOrder"},   // OnCreate always runs once the whole definition is read
};

// Adds a setter that does nothing for each matching entry: one for TControl, five for TForm, none
// for the other classes. The setter never reads its value, so a value of any kind passes. TForm's
// Left and Top land in its own table, beside the working setters in TControl's.
ClassInfo WithIgnoredProperties(ClassInfo info) {
  // Assignment replaces an existing entry, so a name listed for a class that also sets it itself
  // would lose the working setter here.
  for (const IgnoredProperty& ignored : kIgnoredProperties)
    if (info.name == ignored.className) info.properties[ignored.name] = [](TComponent&, auto&, auto&) {};
  return info;
}

// An unchecked downcast: a setter may run only on a component of the class whose table holds it,
// or of a class derived from that one. Anything else is undefined behaviour.
template <class T>
T& As(TComponent& component) {
  return static_cast<T&>(component);
}

// Builds the function a ClassInfo keeps for creating a component by class name. TControl,
// TWinControl and TForm carry nullptr instead; a form object already exists when LoadDefinition
// fills it.
template <class T>
std::function<std::unique_ptr<TComponent>(TComponent*)> Maker() {
  return [](TComponent* owner) { return std::make_unique<T>(owner); };
}

// A set holding fsBold and fsItalic gives those two styles, an empty set gives none, and a
// repeated name counts once. Any other kind of value goes to ThrowBadValue.
TFontStyles AsFontStyles(const FormValue& value) {
  if (value.kind != FormValue::Kind::Set) ThrowBadValue(value, "a set of font styles");
  static const std::map<std::string, TFontStyle> names = {{"fsBold", TFontStyle::fsBold},
                                                         {"fsItalic", TFontStyle::fsItalic},
                                                         {"fsUnderline", TFontStyle::fsUnderline},
                                                         {"fsStrikeOut", TFontStyle::fsStrikeOut}};
  TFontStyles styles;
  for (const std::string& item : value.items) {
    // AsEnum takes a FormValue, while the items are bare strings, so each is wrapped as an
    // identifier to go through the same lookup as a single enum value.
    FormValue member;
    member.kind = FormValue::Kind::Identifier;
    member.text = item;
    styles.insert(AsEnum(member, names));
  }
  return styles;
}

// Each setter converts the value before it applies it, so a conversion that throws leaves the
// property as it was. The bindings, the third argument, are used only by the events.
ClassInfo ControlClass() {
  ClassInfo info{"TControl", "", nullptr, {}};
  auto& p = info.properties;
  p["Left"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).SetLeft(AsInteger(v)); };
  p["Top"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).SetTop(AsInteger(v)); };
  p["Width"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).SetWidth(AsInteger(v)); };
  p["Height"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).SetHeight(AsInteger(v)); };
  p["Align"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TControl>(c).SetAlign(AsEnum<TAlign>(v, {{"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},
                                                {"alBottom", TAlign::alBottom}, {"alLeft", TAlign::alLeft},
                                                {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient}}));
  };
  p["Visible"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).SetVisible(AsBoolean(v)); };
  p["Enabled"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).Enabled = AsBoolean(v); };
  p["TabOrder"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).TabOrder = AsInteger(v); };
  p["Color"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).SetColor(AsColor(v)); };
  p["ParentColor"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TControl>(c).ParentColor = AsBoolean(v);
  };
  p["ParentFont"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).ParentFont = AsBoolean(v); };
  // The dot is simply part of the key. The name is converted from the locale's character set to
  // UTF-8 here, whereas Caption and Text are handed on in the locale's set.
  p["Font.Name"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TControl>(c).Font.Name = LocaleToUtf8(AsString(v));
  };
  p["Font.Height"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TControl>(c).Font.SetHeight(AsInteger(v));
  };
  p["Font.Color"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).Font.SetColor(AsColor(v)); };
  p["Font.Style"] = [](TComponent& c, const FormValue& v, auto&) { As<TControl>(c).Font.SetStyle(AsFontStyles(v)); };
  p["OnClick"] = [](TComponent& c, const FormValue& v, const FormBindings& b) {
    As<TControl>(c).OnClick = AsHandler<TNotifyEvent>(v, b);
  };
  p["OnMouseMove"] = [](TComponent& c, const FormValue& v, const FormBindings& b) {
    As<TControl>(c).OnMouseMove = AsHandler<TMouseMoveEvent>(v, b);
  };
  return info;
}

ClassInfo WinControlClass() {
  ClassInfo info{"TWinControl", "TControl", nullptr, {}};
  info.properties["TabStop"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TWinControl>(c).TabStop = AsBoolean(v);
  };
  return info;
}

ClassInfo FormClass() {
  ClassInfo info{"TForm", "TWinControl", nullptr, {}};
  auto& p = info.properties;
  p["BorderStyle"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TForm>(c).BorderStyle = AsEnum<TFormBorderStyle>(
        v, {{"bsNone", TFormBorderStyle::bsNone}, {"bsSingle", TFormBorderStyle::bsSingle},
            {"bsSizeable", TFormBorderStyle::bsSizeable}, {"bsDialog", TFormBorderStyle::bsDialog},
            {"bsToolWindow", TFormBorderStyle::bsToolWindow}, {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}});
  };
  p["WindowState"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TForm>(c).WindowState = AsEnum<TWindowState>(v, {{"wsNormal", TWindowState::wsNormal},
                                                        {"wsMinimized", TWindowState::wsMinimized},
                                                        {"wsMaximized", TWindowState::wsMaximized}});
  };
  // Ends in the same SetWidth call as the inherited Width, so if a definition gave both, the one
  // applied later would win. ClientHeight and Height share SetHeight likewise.
  p["ClientWidth"] = [](TComponent& c, const FormValue& v, auto&) { As<TForm>(c).SetClientWidth(AsInteger(v)); };
  p["ClientHeight"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TForm>(c).SetClientHeight(AsInteger(v));
  };
  p["PixelsPerInch"] = [](TComponent& c, const FormValue& v, auto&) { As<TForm>(c).PixelsPerInch = AsInteger(v); };
  // Stored as DesignTextHeight; nothing is scaled at this point. A definition without these two
  // properties leaves the form at 96 pixels per inch and a text height of 13.
  p["TextHeight"] = [](TComponent& c, const FormValue& v, auto&) { As<TForm>(c).DesignTextHeight = AsInteger(v); };
  p["OnCreate"] = [](TComponent& c, const FormValue& v, const FormBindings& b) {
    As<TForm>(c).OnCreate = AsHandler<TNotifyEvent>(v, b);
  };
  return info;
}

ClassInfo SpeedButtonClass() {
  ClassInfo info{"TSpeedButton", "TControl", Maker<TSpeedButton>(), {}};
  info.properties["Caption"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TSpeedButton>(c).Caption = AsString(v);
  };
  info.properties["Flat"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TSpeedButton>(c).Flat = AsBoolean(v);
  };
  return info;
}

ClassInfo EditClass() {
  ClassInfo info{"TEdit", "TWinControl", Maker<TEdit>(), {}};
  info.properties["Text"] = [](TComponent& c, const FormValue& v, auto&) { As<TEdit>(c).SetText(AsString(v)); };
  // Text and CharCase may come in either order. With "Abc" and ecUpperCase, SetText stores "ABC"
  // if the case is already set; otherwise SetCharCase passes the stored text through SetText
  // again.
  info.properties["CharCase"] = [](TComponent& c, const FormValue& v, auto&) {
    As<TEdit>(c).SetCharCase(AsEnum<TEditCharCase>(v, {{"ecNormal", TEditCharCase::ecNormal},
                                                        {"ecUpperCase", TEditCharCase::ecUpperCase},
                                                        {"ecLowerCase", TEditCharCase::ecLowerCase}}));
  };
  return info;
}

}  // namespace

// Has to run before a definition that names these classes is read. Base classes are listed ahead
// of the classes that name them as parent.
void RegisterStandardClasses() {
  ClassRegistry& registry = ClassRegistry::Instance();
  // The elements of a braced list are const, so the loop takes a copy that it can move from.
  for (ClassInfo info :
       {ControlClass(), WinControlClass(), FormClass(), ClassInfo{"TGroupBox", "TWinControl", Maker<TGroupBox>(), {}},
        SpeedButtonClass(), EditClass()})
    registry.Register(WithIgnoredProperties(std::move(info)));
}

}  // namespace vcl
