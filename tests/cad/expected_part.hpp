#pragma once

#include <string>

#include "spring/spring_dimensions.hpp"

namespace druckfeder {

// The spring that the runs through the stand-in build, and the file they must save for it,
// kept together so that the in-process and the COM runs check the same thing.
inline constexpr SpringDimensions sampleSpring{.L = 50.0, .D = 25.0, .d = 2.5, .n = 8.5};

inline const std::string sampleSpringResult =
    "druckfeder-part 1\n"
    "L\xC3\xA4nge = 50 mm\n"
    "Drahtdurchmesser = 2.5 mm\n"
    "mittlerer_Radius = 12.5 mm\n"
    "Steigung_Haupt_Anzahl = 8.5\n"
    "end\n";

}  // namespace druckfeder
