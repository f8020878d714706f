#pragma once

#include <string>

#include "spring/platform_facts.hpp"

namespace druckfeder {

// The decimal separator of the user's LC_NUMERIC ("." when the locale is not installed).
std::string userDecimalSeparator();

// The folder of the running executable; throws Failure when it cannot be found.
std::string runningProgramFolder();

// The user's number format, "/" and the executable's folder, asked for anew at each use.
PlatformFacts linuxPlatformFacts();

}  // namespace druckfeder
