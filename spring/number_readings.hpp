#pragma once

#include <string>
#include <string_view>

#include "spring/number_format.hpp"

namespace druckfeder {

// The text of an input box as one number in the user's format; throws Failure on anything
// else. The result is always a finite double.
double readRegionalNumber(std::string_view text, const NumberFormat& format);

// The number at the start of a text, ignoring the rest; 0 when the text has none. Never fails.
double readLeadingNumber(std::string_view text);

// A double written in the user's general number format, as the part names and values show it.
std::string regionalNumberText(double value, const NumberFormat& format);

}  // namespace druckfeder
