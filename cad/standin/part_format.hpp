#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace druckfeder {

// The stand-in's own part file: a first line naming the format and its version, one variable a
// line ("name = value unit", the unit left out for a plain number), and a closing "end" line so
// that a cut-off file never reads as a whole one. See docs/part-format.md.
struct PartVariable {
  std::string name;
  double value = 0.0;
  std::string unit;  // "mm", or empty for a plain number
};

struct PartDocument {
  std::vector<PartVariable> variables;

  // Null when the document has no variable of that name.
  PartVariable* find(std::string_view name);
};

inline constexpr std::string_view partFormatHeader = "druckfeder-part 1";

// Throws Failure on any text that is not a whole part file.
PartDocument readPart(std::string_view text);
std::string writePart(const PartDocument& document);

}  // namespace druckfeder
