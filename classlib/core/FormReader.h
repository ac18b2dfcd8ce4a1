#pragma once
// Reading a form definition: a nested text of objects and their properties, e.g.
//
//   object Form1: TForm1
//     Caption = 'Form1'
//     OnCreate = FormCreate
//     object GroupBox1: TGroupBox
//       Align = alTop
//     end
//   end
//
// Classes are made by name, properties are set by name, and event properties are bound by
// handler name to the methods the form's class lists in its bindings.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Exception.h"

namespace vcl {

class TWinControl;

struct FormValue {
  enum class Kind { Integer, Identifier, String, Set };
  Kind kind = Kind::Integer;
  long long integer = 0;
  std::string text;                // identifier, or string in the locale's character set
  std::vector<std::string> items;  // set members
};

// What a form's class offers its definition: its name, its component fields and its handlers.
struct FormBindings {
  std::string className;
  std::map<std::string, std::function<void(TComponent*)>> fields;
  std::map<std::string, std::any> methods;
};

// A field of the form's class that the component of the same name is stored in.
template <class T>
std::function<void(TComponent*)> Field(T*& field) {
  return [&field](TComponent* component) {
    field = dynamic_cast<T*>(component);
    if (!field) throw EReadError("the component " + component->Name + " is not of the class its field expects");
  };
}

// A handler of the form's class, bound to the form.
template <class C, class... A>
std::any Method(C* self, void (C::*method)(A...)) {
  return std::function<void(A...)>([self, method](A... args) { (self->*method)(args...); });
}

using PropertySetter = std::function<void(TComponent&, const FormValue&, const FormBindings&)>;

struct ClassInfo {
  std::string name;
  std::string parent;  // whose properties this class inherits; "" for none
  std::function<std::unique_ptr<TComponent>(TComponent* owner)> create;
  std::map<std::string, PropertySetter> properties;
};

class ClassRegistry {
 public:
  static ClassRegistry& Instance();
  void Register(ClassInfo info);
  const ClassInfo* Find(const std::string& name) const;
  const PropertySetter* FindProperty(const std::string& className, const std::string& property) const;

 private:
  ClassRegistry() = default;
  std::map<std::string, ClassInfo> classes_;
};

// Value conversions for property setters; each throws EReadError naming the value.
int AsInteger(const FormValue& value);
bool AsBoolean(const FormValue& value);
const std::string& AsString(const FormValue& value);
std::uint32_t AsColor(const FormValue& value);
template <class E>
E AsEnum(const FormValue& value, const std::map<std::string, E>& names);

// The handler a definition names for an event, which must have the event's signature.
template <class Event>
Event AsHandler(const FormValue& value, const FormBindings& bindings);

// Reads the definition into root, which owns and holds what it declares; throws EReadError
// naming the line and the offending word.
void ReadForm(TWinControl& root, const std::string& definition, const FormBindings& bindings);

[[noreturn]] void ThrowBadValue(const FormValue& value, const std::string& expected);

template <class E>
E AsEnum(const FormValue& value, const std::map<std::string, E>& names) {
  if (value.kind == FormValue::Kind::Identifier) {
    auto it = names.find(value.text);
    if (it != names.end()) return it->second;
  }
  std::string expected;
  for (const auto& [name, _] : names) expected += (expected.empty() ? "" : ", ") + name;
  ThrowBadValue(value, "one of " + expected);
}

template <class Event>
Event AsHandler(const FormValue& value, const FormBindings& bindings) {
  if (value.kind != FormValue::Kind::Identifier) ThrowBadValue(value, "a handler name");
  auto it = bindings.methods.find(value.text);
  if (it == bindings.methods.end())
    throw EReadError("there is no handler \"" + value.text + "\" in " + bindings.className);
  if (const Event* handler = std::any_cast<Event>(&it->second)) return *handler;
  throw EReadError("the handler \"" + value.text + "\" does not fit this event");
}

}  // namespace vcl
