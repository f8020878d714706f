#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "spring/number_format.hpp"
#include "spring/spring_dimensions.hpp"

namespace druckfeder {

// The template part beside the program.
std::string templatePath(std::string_view programFolder, std::string_view pathSeparator);

// One template variable and its value: a length text ending in "mm", or the coil count n
// itself, by reference, so that the CAD system reads the caller's own variable.
struct VariableAssignment {
  std::string name;
  std::variant<std::string, std::reference_wrapper<double>> value;
};

inline constexpr std::size_t variableAssignmentCount = 4;

// Forms assignment `index` (0 to 3, in the order they are written). Throws Failure when
// halving D fails the float-status check.
VariableAssignment formVariableAssignment(std::size_t index, SpringDimensions& dimensions,
                                          const NumberFormat& format);

// The full path of the part file that is saved.
std::string resultFileName(std::string_view programFolder, std::string_view pathSeparator,
                           const SpringDimensions& dimensions, const NumberFormat& format);

}  // namespace druckfeder
