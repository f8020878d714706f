/*
 * Maps identifiers to factories and runs the matching factory anew for each create. An unknown
 * identifier and a factory that yields an empty handle both end in a Failure.
 */
#include "cad/server_registry.hpp"

#include <utility>

#include "spring/failure.hpp"

namespace druckfeder {

void ServerRegistry::add(std::string programmaticId, Factory factory) {
  // Adding an identifier again replaces its earlier factory.
  factories_.insert_or_assign(std::move(programmaticId), std::move(factory));
}

ObjectRef ServerRegistry::create(std::string_view programmaticId) {
  const auto found = factories_.find(programmaticId);
  if (found == factories_.end()) {
    throw Failure("no automation server registered as " + std::string(programmaticId));
  }
  ObjectRef object = found->second();
  if (!object) {
    throw Failure("automation server " + std::string(programmaticId) + " gave no object");
  }
  return object;
}

}  // namespace druckfeder
