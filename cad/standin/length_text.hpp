#pragma once

#include <optional>
#include <string_view>

namespace druckfeder {

// Reads a length sent as text: a finite number, with a decimal comma or a decimal point, directly
// followed by "mm". Nothing else is read as a length.
std::optional<double> readLengthText(std::string_view text);

}  // namespace druckfeder
