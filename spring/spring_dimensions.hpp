#pragma once

namespace druckfeder {

// The four numbers that describe one compression spring, as read from the input boxes.
struct SpringDimensions {
  double L = 0.0;  // free length, mm
  double D = 0.0;  // mean coil diameter, mm
  double d = 0.0;  // wire diameter, mm
  double n = 0.0;  // active coils, fractions allowed
};

}  // namespace druckfeder
