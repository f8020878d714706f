#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace druckfeder {

// A late-bound automation argument: a text by value (UTF-8), a boolean by value, or a double
// by reference, which designates the caller's own variable and which the server may write.
using Argument = std::variant<std::string, bool, std::reference_wrapper<double>>;

// One reference to an object of an automation server. Members are found by name at the moment
// of each call; every failure is a Failure. Destroying the reference releases it.
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  AutomationObject() = default;
  AutomationObject(const AutomationObject&) = delete;
  AutomationObject& operator=(const AutomationObject&) = delete;

  // Invokes a member (property read or method) and keeps what it returns, which must be an
  // object.
  virtual std::unique_ptr<AutomationObject> invoke(std::string_view member,
                                                   std::span<const Argument> arguments) = 0;
  // Sets a property to one value.
  virtual void setProperty(std::string_view member, const Argument& value) = 0;
  // Calls a member as a method and drops whatever it returns.
  virtual void call(std::string_view member, std::span<const Argument> arguments) = 0;
  // A second reference to the same object, released on its own. Like assigning one object
  // variable to another, it asks nothing of the server (COM: AddRef).
  virtual std::unique_ptr<AutomationObject> duplicate() = 0;
};

// A small owning handle on an automation reference, released explicitly; releasing an empty
// handle does nothing.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(std::unique_ptr<AutomationObject> object) : object_(std::move(object)) {}

  explicit operator bool() const { return object_ != nullptr; }
  void release() { object_.reset(); }

  // Each throws Failure on an empty handle.
  ObjectRef invoke(std::string_view member, std::span<const Argument> arguments = {}) const;
  void setProperty(std::string_view member, const Argument& value) const;
  void call(std::string_view member, std::span<const Argument> arguments = {}) const;
  ObjectRef duplicate() const;

 private:
  // Throws Failure on an empty handle.
  AutomationObject& object() const;

  std::unique_ptr<AutomationObject> object_;
};

// Creates an object from its programmatic identifier, as COM does from a ProgID.
class Automation {
 public:
  virtual ~Automation() = default;
  virtual ObjectRef create(std::string_view programmaticId) = 0;
};

}  // namespace druckfeder
