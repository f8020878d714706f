/*
 * Builds the strings that carry a spring into the CAD run: the template's path, the four variable
 * assignments and the path of the saved part. Numbers become text through regionalNumberText, so
 * the user's decimal separator shows in the values and in the file name alike.
 */
#include "spring/part_names.hpp"

#include <stdexcept>
#include <string>

#include "spring/float_status.hpp"
#include "spring/number_readings.hpp"

namespace druckfeder {

// Paths are plain concatenation: the separator is appended whatever the folder ends with,
// so a root folder gives it doubled.

std::string templatePath(std::string_view programFolder, std::string_view pathSeparator) {
  constexpr std::string_view fileName = "Feder_parametrisch_univ.par";
  std::string path;
  path.reserve(programFolder.size() + pathSeparator.size() + fileName.size());
  path.append(programFolder).append(pathSeparator).append(fileName);
  return path;
}

namespace {

std::string lengthText(double millimetres, const NumberFormat& format) {
  return regionalNumberText(millimetres, format) + "mm";
}

}  // namespace

// An index beyond the four is the caller's mistake, not bad data, so it is std::out_of_range
// rather than Failure.
VariableAssignment formVariableAssignment(std::size_t index, SpringDimensions& dimensions,
                                          const NumberFormat& format) {
  switch (index) {
    case 0:
      return {"L\u00e4nge", lengthText(dimensions.L, format)};
    case 1:
      return {"Drahtdurchmesser", lengthText(dimensions.d, format)};
    // The template takes a radius while the dimensions hold the diameter: D = 25 gives 12.5,
    // written "12,5mm" with a decimal comma. The check comes before the text is formed, so a
    // failed division never becomes a value.
    case 2: {
      FloatStatus status;
      const double radius = status.divide(dimensions.D, 2.0);
      status.check();
      return {"mittlerer_Radius", lengthText(radius, format)};
    }
    case 3:
      // Unlike the three texts, this refers to the caller's n, so the dimensions must outlive the
      // assignment.
      return {"Steigung_Haupt_Anzahl", std::ref(dimensions.n)};
    default:
      throw std::out_of_range("no such template variable");
  }
}

std::string resultFileName(std::string_view programFolder, std::string_view pathSeparator,
                           const SpringDimensions& dimensions, const NumberFormat& format) {
  const std::string wire = regionalNumberText(dimensions.d, format);
  const std::string mean = regionalNumberText(dimensions.D, format);
  const std::string length = regionalNumberText(dimensions.L, format);
  constexpr std::string_view prefix = "Druckfeder DIN 2098-";
  std::string name;
  // The 6 covers the two "x" and ".par". With d = 2.5, D = 25 and L = 50 the name ends in
  // "2,5x25x50.par"; n does not enter it.
  name.reserve(programFolder.size() + pathSeparator.size() + prefix.size() + wire.size() +
               mean.size() + length.size() + 6);
  name.append(programFolder)
      .append(pathSeparator)
      .append(prefix)
      .append(wire)
      .append("x")
      .append(mean)
      .append("x")
      .append(length)
      .append(".par");
  return name;
}

}  // namespace druckfeder
