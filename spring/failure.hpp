#pragma once

#include <stdexcept>

namespace druckfeder {

// The project's one failure type: number readings, the float-status check, the automation
// seam and the window platform all throw it, and the create action catches it in one place.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace druckfeder
