#pragma once

namespace druckfeder {

// The window's four input boxes, each named after the dimension it takes.
enum class InputBox {
  TextLänge,  // free length L
  TextMD,     // mean coil diameter D
  TextDd,     // wire diameter d
  TextFW,     // active coils n
};

}  // namespace druckfeder
