/*
 * Reads numbers strictly: text left over after the number means no value. A length loses its unit
 * and has its comma turned into a point before the same check.
 */
#include "cad/standin/number_text.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace druckfeder {

std::optional<double> readFiniteNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", hence the test for a finite value.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> readLengthText(std::string_view text) {
  static constexpr std::string_view unit = "mm";
  if (!text.ends_with(unit)) {
    return std::nullopt;
  }
  std::string number(text.substr(0, text.size() - unit.size()));
  const std::size_t comma = number.find(',');
  if (comma != std::string::npos) {
    // A comma and a point together would be a grouped number, which no sender forms.
    if (number.find('.') != std::string::npos) {
      return std::nullopt;
    }
    // "2,5mm" becomes "2.5". Only the first comma is replaced, so "1,2,3mm" becomes "1.2,3" and is
    // refused for its remaining ",3".
    number[comma] = '.';
  }
  return readFiniteNumber(number);
}

}  // namespace druckfeder
