/*
 * Feeds form definitions as text to the form reader and checks both what it builds and how it
 * refuses bad input. TTestForm loads its definition while being constructed, so an error in the
 * text comes out of the constructor. The tests share one good definition: one checks its effect,
 * another adds extra properties, and the parameterised test makes a single edit per case and
 * expects an EReadError with certain words. Each test starts with InitializeWithFakes, because the
 * reader has to know the component classes before it meets their names.
 */
#include <gtest/gtest.h>

#include "Buttons.h"
#include "FakePlatform.h"
#include "Forms.h"
#include "StdCtrls.h"

using namespace vcl;

namespace {

// A small form class of the tests' own, read from the definition it is given.
class TTestForm : public TForm {
 public:
  TGroupBox* Box = nullptr;
  TSpeedButton* Button = nullptr;
  int clicks = 0;
  void ButtonClick(TObject*) { ++clicks; }
  // Has the signature of a mouse-move handler, so it fits OnMouseMove but not OnClick; the
  // HandlerOfTheWrongKind case depends on that difference.
  void BoxMove(TObject*, TShiftState, int, int) {}

  TTestForm(TComponent* owner, const std::string& definition) : TForm(owner) {
    // These tables tie names in the text to this object. A declared field must appear in the
    // definition with a matching class, and a handler must be listed here and fit its event; the
    // bad cases below break each of these rules in turn.
    LoadDefinition(definition.c_str(), {"TTestForm",
                                        {{"Box", Field(Box)}, {"Button", Field(Button)}},
                                        {{"ButtonClick", Method(this, &TTestForm::ButtonClick)},
                                         {"BoxMove", Method(this, &TTestForm::BoxMove)}}});
  }
};

// The bad cases quote pieces of this text and count its lines from 1, so adding, removing or
// rewording a line here means updating them. The doubled quote in the font name stands for a
// single one.
const std::string kGood =
    "object Form: TTestForm\n"
    "  Font.Name = 'It''s a font'\n"
    "  object Box: TGroupBox\n"
    "    Align = alTop\n"
    "    Height = 40\n"
    "    OnMouseMove = BoxMove\n"
    "    object Button: TSpeedButton\n"
    "      Left = 8\n"
    "      Font.Style = [fsBold, fsItalic]\n"
    "      Font.Color = clAqua\n"
    "      OnClick = ButtonClick\n"
    "    end\n"
    "  end\n"
    "end\n";

class FormReader : public testing::Test {
 protected:
  void SetUp() override { InitializeWithFakes(); }
};

TEST_F(FormReader, CreatesTheDeclaredComponentsAndBindsFieldsAndHandlers) {
  TTestForm form(nullptr, kGood);
  EXPECT_EQ(form.Font.Name, "It's a font");
  ASSERT_NE(form.Box, nullptr);
  ASSERT_NE(form.Button, nullptr);
  EXPECT_EQ(form.Button->Parent(), form.Box);
  EXPECT_EQ(form.Box->Parent(), &form);
  EXPECT_EQ(form.Button->Left(), 8);
  EXPECT_EQ(form.Button->Font.Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic}));
  EXPECT_EQ(form.Button->Font.Color(), clAqua);
  ASSERT_TRUE(form.Button->OnClick);
  // Calls the bound handler directly, so the click count proves the binding without any mouse
  // input.
  form.Button->OnClick(form.Button);
  EXPECT_EQ(form.clicks, 1);
}

TEST_F(FormReader, TakesPropertiesThatChangeNothingHereWhateverTheirValue) {
  std::string definition = kGood;
  // The extra lines go in just before Box, among the form's own properties. Left = 194 therefore
  // belongs to the form, and the button's Left must still read 8 below.
  definition.insert(definition.find("  object Box"),
                    "  Caption = 'Form1'\n  Left = 194\n  Top = 116\n  Position = poScreenCenter\n"
                    "  OldCreateOrder = True\n  Font.Charset = RUSSIAN_CHARSET\n");
  TTestForm form(nullptr, definition);
  EXPECT_EQ(form.Font.Name, "It's a font");
  EXPECT_EQ(form.Button->Left(), 8);
}

struct BadCase {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  std::string replace, with;  // an edit of the good definition
  std::string message;        // what the error must say
};

class BadDefinition : public FormReader, public testing::WithParamInterface<BadCase> {};

TEST_P(BadDefinition, FailsNamingTheLineAndTheWord) {
  std::string definition = kGood;
  const auto at = definition.find(GetParam().replace);
  // Stops a case whose text no longer occurs in kGood; without this, replace would throw
  // std::out_of_range and hide the cause.
  ASSERT_NE(at, std::string::npos);
  definition.replace(at, GetParam().replace.size(), GetParam().with);
  // FAIL ends the test if the bad definition is accepted. An exception of another type is not
  // caught here, and GoogleTest reports it as a failure.
  try {
    TTestForm form(nullptr, definition);
    FAIL() << "no error for " << GetParam().name;
  } catch (const EReadError& e) {
    // Looks for the words anywhere in the message, so a case lists only the part that matters.
    EXPECT_NE(e.Message().find(GetParam().message), std::string::npos) << e.Message();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDefinition,
    testing::Values(
        BadCase{"UnknownClass", "Button: TSpeedButton", "Button: TSpeedKnob", "line 7: unknown class TSpeedKnob"},
        BadCase{"UnknownProperty", "Left = 8", "Lfet = 8", "line 8: unknown property Lfet of TSpeedButton"},
        BadCase{"UnknownHandler", "OnClick = ButtonClick", "OnClick = ButtonKlick",
                "line 11: OnClick: there is no handler \"ButtonKlick\""},
        BadCase{"HandlerOfTheWrongKind", "OnClick = ButtonClick", "OnClick = BoxMove",
                "line 11: OnClick: the handler \"BoxMove\" does not fit"},
        BadCase{"BadEnumValue", "Align = alTop", "Align = alTopp", "line 4: Align: the value alTopp is not one of"},
        BadCase{"NumberExpected", "Height = 40", "Height = 'forty'", "line 5: Height: the value 'forty' is not"},
        BadCase{"UnknownSetMember", "fsItalic", "fsSlanted", "line 9: Font.Style: the value fsSlanted"},
        BadCase{"UnclosedText", "'It''s a font'", "'It''s a font", "line 2: the text It's a font has no closing"},
        BadCase{"MissingEnd", "    end\n  end\nend\n", "    end\n  end\n", "the object Form has no \"end\""},
        BadCase{"StrayEnd", "  end\nend\n", "  end\nend\nend\n", "line 15: \"end\" without an object"},
        BadCase{"ControlInsideAButton", "      OnClick = ButtonClick\n", "      object Inner: TGroupBox\n      end\n",
                "line 11: Button cannot hold other controls"},
        BadCase{"WrongFormClass", "Form: TTestForm", "Form: TOtherForm", "line 1: the form is of class TTestForm"},
        BadCase{"ComponentWithoutItsField", "Button: TSpeedButton", "Knopka: TSpeedButton",
                "declares no component Button"},
        BadCase{"FieldOfAnotherClass", "Box: TGroupBox", "Box: TEdit", "line 3: the component Box is not of the"},
        BadCase{"MissingEquals", "Left = 8", "Left 8", "line 8: expected \"=\" after Left"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

}  // namespace
