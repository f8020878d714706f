/*
 * Forwards each operation of a handle to the object it owns, through one check that turns an empty
 * handle into a Failure. An object that comes back is wrapped in a new handle, which then owns it.
 */
#include "cad/automation.hpp"

#include "spring/failure.hpp"

namespace druckfeder {

AutomationObject& ObjectRef::object() const {
  if (!object_) {
    throw Failure("automation reference holds no object");
  }
  return *object_;
}

ObjectRef ObjectRef::invoke(std::string_view member, std::span<const Argument> arguments) const {
  return ObjectRef(object().invoke(member, arguments));
}

void ObjectRef::setProperty(std::string_view member, const Argument& value) const {
  object().setProperty(member, value);
}

void ObjectRef::call(std::string_view member, std::span<const Argument> arguments) const {
  object().call(member, arguments);
}

ObjectRef ObjectRef::duplicate() const {
  return ObjectRef(object().duplicate());
}

}  // namespace druckfeder
