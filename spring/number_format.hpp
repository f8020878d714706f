#pragma once

#include <string>

namespace druckfeder {

// The user's regional number format, as far as the program needs it. The platform fills it
// in (Linux: LC_NUMERIC; Windows: the user's locale).
struct NumberFormat {
  std::string decimalSeparator = ",";
};

}  // namespace druckfeder
