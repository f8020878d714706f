#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "cad/automation.hpp"

namespace druckfeder {

// Creation by looking the identifier up among the servers that the composition root
// registered; an identifier with no server fails like an unregistered ProgID.
class ServerRegistry : public Automation {
 public:
  using Factory = std::function<ObjectRef()>;

  void add(std::string programmaticId, Factory factory);
  ObjectRef create(std::string_view programmaticId) override;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace druckfeder
