/*
 * Parses a form definition line by line and builds the component tree as it goes, so nothing
 * already made is undone here when a later line fails. Reader keeps a stack of open objects: an
 * object line pushes a frame, a lone end pops it, and other lines set a property on the top frame.
 * Each value is parsed into a FormValue, which the setter found in ClassRegistry then converts.
 * The classes of child objects must therefore be registered before the definition is read.
 */
#include "FormReader.h"

#include <cctype>
#include <set>
#include <sstream>

#include "Control.h"
#include "Strings.h"

namespace vcl {

void ThrowBadValue(const FormValue& value, const std::string& expected) {
  std::string shown;
  switch (value.kind) {
    case FormValue::Kind::Integer: shown = std::to_string(value.integer); break;
    case FormValue::Kind::Identifier: shown = value.text; break;
    case FormValue::Kind::String: shown = "'" + LocaleToUtf8(value.text) + "'"; break;
    case FormValue::Kind::Set: shown = "[...]"; break;
  }
  throw EReadError("the value " + shown + " is not " + expected);
}

int AsInteger(const FormValue& value) {
  if (value.kind != FormValue::Kind::Integer) ThrowBadValue(value, "a whole number");
  return static_cast<int>(value.integer);
}

bool AsBoolean(const FormValue& value) {
  return AsEnum<bool>(value, {{"True", true}, {"False", false}});
}

const std::string& AsString(const FormValue& value) {
  if (value.kind != FormValue::Kind::String) ThrowBadValue(value, "a quoted text");
  return value.text;
}

std::uint32_t AsColor(const FormValue& value) {
  // The cast keeps the low 32 bits, so a negative number such as -1 becomes 0xFFFFFFFF.
  if (value.kind == FormValue::Kind::Integer) return static_cast<std::uint32_t>(value.integer);
  return AsEnum<TColor>(value, {{"clBlack", clBlack}, {"clWhite", clWhite}, {"clFuchsia", clFuchsia},
                                {"clAqua", clAqua}, {"clWindow", clWindow}, {"clWindowText", clWindowText},
                                {"clBtnFace", clBtnFace}, {"clHotLight", clHotLight}});
}

namespace {

// One line of a definition, split into words.
struct Line {
  int number = 0;
  std::string text;
  size_t pos = 0;

  void SkipBlanks() {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  }
  // Also moves pos past the blanks; Read relies on this when it notes where the first word starts.
  bool AtEnd() {
    SkipBlanks();
    return pos >= text.size();
  }
  // Returns an empty string, with only blanks skipped, when the next character cannot belong to a
  // word; callers test for that.
  std::string Word() {
    SkipBlanks();
    const size_t start = pos;
    while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_' ||
                                 text[pos] == '.'))
      ++pos;
    return text.substr(start, pos - start);
  }
  std::string Rest() {
    SkipBlanks();
    return text.substr(pos);
  }
  [[noreturn]] void Fail(const std::string& message) const {
    throw EReadError("line " + std::to_string(number) + ": " + message);
  }
  void Expect(char c, const std::string& what) {
    SkipBlanks();
    if (pos >= text.size() || text[pos] != c) Fail("expected " + what + " before \"" + Rest() + "\"");
    ++pos;
  }
};

// 'text', where '' stands for one quote; the definition is UTF-8, the value in the locale's set.
FormValue ParseString(Line& line) {
  FormValue value;
  value.kind = FormValue::Kind::String;
  std::string utf8;
  // Starts after the opening quote. For a doubled quote the body steps over the first and the
  // loop's own increment over the second, so 'it''s' yields it's.
  for (++line.pos;; ++line.pos) {
    if (line.pos >= line.text.size()) line.Fail("the text " + utf8 + " has no closing quote");
    if (line.text[line.pos] == '\'') {
      if (line.pos + 1 < line.text.size() && line.text[line.pos + 1] == '\'') {
        utf8 += '\'';
        ++line.pos;
        continue;
      }
      ++line.pos;
      break;
    }
    utf8 += line.text[line.pos];
  }
  // Converted as a whole, because the loop collects single bytes and a UTF-8 character may span
  // several.
  value.text = Utf8ToLocale(utf8);
  return value;
}

// [member, member, ...]
FormValue ParseSet(Line& line) {
  FormValue value;
  value.kind = FormValue::Kind::Set;
  ++line.pos;
  while (true) {
    line.SkipBlanks();
    if (line.pos < line.text.size() && line.text[line.pos] == ']') {
      ++line.pos;
      break;
    }
    // A comma is required only once a member has been read, so [] is an empty set, while [a b] and
    // [a,] both fail.
    if (!value.items.empty()) line.Expect(',', "\",\" or \"]\"");
    const std::string item = line.Word();
    if (item.empty()) line.Fail("\"" + line.Rest() + "\" is not a set member");
    value.items.push_back(item);
  }
  return value;
}

FormValue ParseInteger(Line& line) {
  FormValue value;
  value.kind = FormValue::Kind::Integer;
  // Takes the minus sign or first digit unchecked; a lone minus, or a number too large for long
  // long, makes stoll throw and is reported below.
  const size_t start = line.pos++;
  while (line.pos < line.text.size() && std::isdigit(static_cast<unsigned char>(line.text[line.pos]))) ++line.pos;
  const std::string digits = line.text.substr(start, line.pos - start);
  try {
    value.integer = std::stoll(digits);
  } catch (const std::exception&) {
    line.Fail("\"" + digits + "\" is not a number");
  }
  return value;
}

FormValue ParseIdentifier(Line& line) {
  FormValue value;
  value.kind = FormValue::Kind::Identifier;
  value.text = line.Word();
  if (value.text.empty()) line.Fail("\"" + line.Rest() + "\" is not a value");
  return value;
}

// The value at the line's position; its first character tells its kind.
FormValue ParseValue(Line& line) {
  line.SkipBlanks();
  if (line.pos >= line.text.size()) line.Fail("a value is missing");
  const char c = line.text[line.pos];
  if (c == '\'') return ParseString(line);
  if (c == '[') return ParseSet(line);
  if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return ParseInteger(line);
  return ParseIdentifier(line);
}

// Serves a single Read, since bound_ and closed_ are never reset. Root and bindings are held by
// reference and must outlive it.
class Reader {
 public:
  Reader(TWinControl& root, const FormBindings& bindings) : root_(root), bindings_(bindings) {}

  void Read(const std::string& definition) {
    std::istringstream in(definition);
    std::string text;
    int number = 0;
    std::vector<Frame> stack;
    while (std::getline(in, text)) {
      // Blank lines are counted too, so the numbers in error messages match the text.
      Line line{++number, text};
      if (line.AtEnd()) continue;
      const size_t start = line.pos;
      const std::string word = line.Word();
      if (word == "object") {
        BeginObject(line, stack);
      } else if (word == "end" && line.AtEnd()) {
        if (stack.empty()) line.Fail("\"end\" without an object");
        stack.pop_back();
        if (stack.empty()) closed_ = true;
      } else {
        if (stack.empty()) line.Fail("\"" + line.text.substr(start) + "\" stands outside an object");
        // The word was no keyword but should be a property name, so SetProperty reads it again
        // from its start.
        line.pos = start;
        SetProperty(line, stack.back());
      }
    }
    if (!stack.empty()) throw EReadError("line " + std::to_string(number) + ": the object " +
                                         stack.back().component->Name + " has no \"end\"");
    if (!closed_) throw EReadError("the form definition declares no object");
    // Checked only after the whole text is read, since the components may be declared in any
    // order.
    for (const auto& [name, _] : bindings_.fields)
      if (!bound_.count(name)) throw EReadError("the form definition declares no component " + name);
  }

 private:
  // An open object. className is kept because properties are looked up by registered class name,
  // not by the C++ type.
  struct Frame {
    TComponent* component;
    std::string className;
  };

  void BeginObject(Line& line, std::vector<Frame>& stack) {
    const std::string name = line.Word();
    if (name.empty()) line.Fail("an object needs a name");
    line.Expect(':', "\":\" after the object's name " + name);
    const std::string className = line.Word();
    if (className.empty() || !line.AtEnd()) line.Fail("\"" + line.Rest() + "\" is not a class name");
    if (closed_) line.Fail("a second top-level object " + name);

    if (stack.empty()) {
      if (className != bindings_.className)
        line.Fail("the form is of class " + bindings_.className + ", not " + className);
      root_.Name = name;
      // A form class that is not registered uses the properties of TForm.
      stack.push_back({&root_, ClassRegistry::Instance().Find(className) ? className : "TForm"});
      return;
    }
    const ClassInfo* info = ClassRegistry::Instance().Find(className);
    // A class registered without create can pass properties on to others but cannot be declared as
    // a child.
    if (!info || !info->create) line.Fail("unknown class " + className);
    auto* parent = dynamic_cast<TWinControl*>(stack.back().component);
    if (!parent) line.Fail(stack.back().component->Name + " cannot hold other controls, such as " + name);
    // Names must be unique throughout the form, not just within one parent; the root's own name is
    // not entered.
    if (!bound_.insert(name).second) line.Fail("a second component named " + name);

    // At every depth the root is the owner, while the enclosing object becomes the parent.
    std::unique_ptr<TComponent> made = info->create(&root_);
    TComponent* component = made.get();
    component->Name = name;
    root_.Adopt(std::move(made));
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(parent);
    auto field = bindings_.fields.find(name);
    if (field != bindings_.fields.end()) {
      try {
        field->second(component);
      } catch (const EReadError& e) {
        line.Fail(e.Message());
      }
    }
    stack.push_back({component, className});
  }

  void SetProperty(Line& line, Frame& frame) {
    const std::string property = line.Word();
    if (property.empty()) line.Fail("\"" + line.Rest() + "\" is not a property");
    line.Expect('=', "\"=\" after " + property);
    const FormValue value = ParseValue(line);
    if (!line.AtEnd()) line.Fail("unexpected \"" + line.Rest() + "\" after the value");
    const PropertySetter* setter = ClassRegistry::Instance().FindProperty(frame.className, property);
    if (!setter) line.Fail("unknown property " + property + " of " + frame.className);
    try {
      (*setter)(*frame.component, value, bindings_);
    } catch (const EReadError& e) {
      line.Fail(property + ": " + e.Message());
    }
  }

  TWinControl& root_;
  const FormBindings& bindings_;
  std::set<std::string> bound_;
  bool closed_ = false;
};

}  // namespace

void ReadForm(TWinControl& root, const std::string& definition, const FormBindings& bindings) {
  Reader(root, bindings).Read(definition);
}

// Built on first use, so classes can be registered even while other static objects are being
// initialised.
ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Register(ClassInfo info) {
  // The name is copied first because info is moved from in the next statement. Registering a name
  // again replaces its entry.
  const std::string name = info.name;
  classes_[name] = std::move(info);
}

const ClassInfo* ClassRegistry::Find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

// Walks from the class up through its parents, so a class's own setter wins over an inherited one.
// The walk ends at a parent name that is not registered; parents must not form a cycle.
const PropertySetter* ClassRegistry::FindProperty(const std::string& className, const std::string& property) const {
  for (const ClassInfo* info = Find(className); info; info = Find(info->parent)) {
    auto it = info->properties.find(property);
    if (it != info->properties.end()) return &it->second;
  }
  return nullptr;
}

}  // namespace vcl
