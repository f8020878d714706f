#pragma once

#include <optional>
#include <string_view>

namespace druckfeder {

// The whole text as one finite number in std::from_chars' form ("12.5", "1e-3", "-4"); the
// part file stores its values so.
std::optional<double> readFiniteNumber(std::string_view text);

// Reads a length sent as text: a finite number, with a decimal comma or a decimal point, directly
// followed by "mm". Nothing else is read as a length.
std::optional<double> readLengthText(std::string_view text);

}  // namespace druckfeder
