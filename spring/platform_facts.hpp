#pragma once

#include <functional>
#include <string>

#include "spring/number_format.hpp"

namespace druckfeder {

// What the platform tells the part names: the number format, the folder separator ("\" on
// Windows, "/" on Linux) and the program folder. The folder is asked for anew at each use and
// may fail with Failure.
struct PlatformFacts {
  NumberFormat numberFormat;
  std::string pathSeparator;
  std::function<std::string()> programFolder;
};

}  // namespace druckfeder
