#pragma once

#include <functional>
#include <string>

#include "spring/input_box.hpp"
#include "spring/number_format.hpp"
#include "spring/spring_dimensions.hpp"

namespace druckfeder {

// Gives a box's current text exactly; may throw Failure when the box cannot be read.
using TextSource = std::function<std::string(InputBox)>;

struct CheckOutcome {
  enum class Kind { MissingData, Failure, Impossible, Feasible };
  Kind kind = Kind::Failure;
  SpringDimensions dimensions;  // meaningful only when kind is Feasible
};

// The completeness check, the dimension conversion and the feasibility test, in this order.
CheckOutcome checkSpring(const TextSource& source, const NumberFormat& format);

}  // namespace druckfeder
