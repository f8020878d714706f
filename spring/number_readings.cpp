#include "spring/number_readings.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "spring/failure.hpp"

namespace druckfeder {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// An empty separator in the number format stands for the C locale's ".".
std::string_view separatorOf(const NumberFormat& format) {
  return format.decimalSeparator.empty() ? std::string_view(".")
                                         : std::string_view(format.decimalSeparator);
}

// Where the parts of a number lie at the start of a text of the form
//   [-] digits [separator digits] [(e|E) [+|-] digits]
// with at least one digit before or after the separator ("5," and ",5" are numbers, "," is
// not). The letter e belongs to the number only when a digit follows it and its optional sign,
// so "2e" and "2e+x" are the number 2 and some other text. Only the ASCII digits count: no
// blanks, no plus sign in front, no grouping, no "nan" or "inf".
struct NumberShape {
  std::size_t length = 0;  // 0 when the text does not begin with a number
  std::size_t integerBegin = 0;
  std::size_t integerEnd = 0;
  std::size_t separatorAt = npos;
  std::size_t separatorLength = 0;
  std::size_t fractionBegin = 0;
  std::size_t fractionEnd = 0;
  std::size_t exponentBegin = npos;  // its sign or first digit
};

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) {
    ++at;
  }
  return at;
}

NumberShape scanNumber(std::string_view text, std::string_view separator,
                       std::string_view otherSeparator) {
  NumberShape shape;
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') {
    ++at;
  }
  shape.integerBegin = at;
  at = skipDigits(text, at);
  shape.integerEnd = at;
  shape.fractionBegin = shape.fractionEnd = at;
  for (const std::string_view candidate : {separator, otherSeparator}) {
    if (!candidate.empty() && text.substr(at).starts_with(candidate)) {
      shape.separatorAt = at;
      shape.separatorLength = candidate.size();
      shape.fractionBegin = at + candidate.size();
      shape.fractionEnd = skipDigits(text, shape.fractionBegin);
      break;
    }
  }
  if (shape.integerEnd == shape.integerBegin && shape.fractionEnd == shape.fractionBegin) {
    return shape;
  }
  at = shape.separatorAt == npos ? shape.integerEnd : shape.fractionEnd;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t digitsAt = at + 1;
    if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-')) {
      ++digitsAt;
    }
    if (digitsAt < text.size() && isDigit(text[digitsAt])) {
      shape.exponentBegin = at + 1;
      at = skipDigits(text, digitsAt);
    }
  }
  shape.length = at;
  return shape;
}

// The power of ten just above the number's magnitude: the number lies in [10^(E-1), 10^E).
// Used only to tell an overflow from an underflow, so the exponent saturates far beyond
// either end of the double range.
std::int64_t decimalMagnitude(std::string_view text, const NumberShape& shape) {
  constexpr std::int64_t saturation = 1'000'000'000'000;
  std::int64_t exponent = 0;
  if (shape.exponentBegin != npos) {
    std::size_t at = shape.exponentBegin;
    const bool negative = text[at] == '-';
    if (text[at] == '+' || negative) {
      ++at;
    }
    for (; at < shape.length && exponent < saturation; ++at) {
      exponent = exponent * 10 + (text[at] - '0');
    }
    exponent = negative ? -exponent : exponent;
  }
  for (std::size_t at = shape.integerBegin; at < shape.integerEnd; ++at) {
    if (text[at] != '0') {
      return exponent + static_cast<std::int64_t>(shape.integerEnd - at);
    }
  }
  for (std::size_t at = shape.fractionBegin; at < shape.fractionEnd; ++at) {
    if (text[at] != '0') {
      return exponent - static_cast<std::int64_t>(at - shape.fractionBegin);
    }
  }
  return 0;
}

struct Conversion {
  double value = 0.0;
  bool overflow = false;
};

Conversion convertFromChars(const char* first, const char* last) {
  Conversion conversion;
  const auto result = std::from_chars(first, last, conversion.value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    conversion.overflow = true;  // told apart from underflow by the caller
  }
  return conversion;
}

// Converts the number that scanNumber found. std::from_chars only knows ".", so any other
// separator is replaced in a copy. A number too large for a double reports overflow; one
// too small reads as the nearest double, which may be a zero of the number's sign.
Conversion convertNumber(std::string_view text, const NumberShape& shape) {
  const std::string_view number = text.substr(0, shape.length);
  Conversion conversion;
  if (shape.separatorAt == npos || number.substr(shape.separatorAt, shape.separatorLength) == ".") {
    conversion = convertFromChars(number.data(), number.data() + number.size());
  } else {
    const std::size_t tailAt = shape.separatorAt + shape.separatorLength;
    const std::size_t size = number.size() - shape.separatorLength + 1;
    std::array<char, 64> shortCopy;
    std::string longCopy;
    char* copy = shortCopy.data();
    if (size > shortCopy.size()) {
      longCopy.resize(size);
      copy = longCopy.data();
    }
    std::copy(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(shape.separatorAt),
              copy);
    copy[shape.separatorAt] = '.';
    std::copy(number.begin() + static_cast<std::ptrdiff_t>(tailAt), number.end(),
              copy + shape.separatorAt + 1);
    conversion = convertFromChars(copy, copy + size);
  }
  if (conversion.overflow && decimalMagnitude(text, shape) <= 0) {
    conversion.overflow = false;
    conversion.value = text.starts_with('-') ? -0.0 : 0.0;
  }
  return conversion;
}

}  // namespace

// The whole text must be one number in the shape of scanNumber, with the user's decimal
// separator; under a "." system a "," is taken as well, since the boxes turn every typed "."
// into ",". A number beyond the double range fails; one below it reads as the nearest
// double, possibly a signed zero.
double readRegionalNumber(std::string_view text, const NumberFormat& format) {
  const std::string_view separator = separatorOf(format);
  const NumberShape shape =
      scanNumber(text, separator, separator == "." ? std::string_view(",") : std::string_view());
  if (shape.length == 0 || shape.length != text.size()) {
    throw Failure("not a number in the regional format");
  }
  const Conversion conversion = convertNumber(text, shape);
  if (conversion.overflow) {
    throw Failure("number beyond the double range");
  }
  return conversion.value;
}

// Reads the longest start of the text in the shape of scanNumber, with "." or "," as the
// decimal point whatever the region, so that it reads back every regionalNumberText of a
// "." or "," system, exponent included. A text that does not begin so ("", "abc", " 5",
// "+5", "-", "-,", "nan") reads as 0. A leading number beyond the double range gives the
// largest finite double with its sign, so that a huge negative number still counts as below
// 0; one below the range reads as the nearest double, possibly a signed zero.
double readLeadingNumber(std::string_view text) {
  const NumberShape shape = scanNumber(text, ".", ",");
  if (shape.length == 0) {
    return 0.0;
  }
  const Conversion conversion = convertNumber(text, shape);
  if (conversion.overflow) {
    constexpr double largest = std::numeric_limits<double>::max();
    return text.starts_with('-') ? -largest : largest;
  }
  return conversion.value;
}

namespace {

// Most dimensions have a few decimals, and std::to_chars is slow for them; this finds the
// same text directly. For k = 0, 1, ... fractional digits, M = round(|value| * 10^k) is the
// nearest k-digit decimal, and it reads back to the value exactly when M / 10^k == |value|:
// M and 10^k are exact doubles and the division rounds correctly, as the reading does. While
// the scaled value stays below 2^50 the rounding of the product cannot hide such an M, so the
// first k that reads back is the shortest fixed text, which is what std::to_chars writes.
// (Rounding by adding 0.5 is exact there; std::nearbyint would be a slow library call.)
// Gives the length written, or 0 to leave the value to std::to_chars.
std::size_t writeShortFixed(double magnitude, char* out) {
  constexpr std::array<double, 23> powersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr double scaledLimit = 1125899906842624.0;  // 2^50
  for (std::size_t k = 0; k < powersOfTen.size(); ++k) {
    const double scaled = magnitude * powersOfTen[k];
    if (scaled >= scaledLimit) {
      return 0;
    }
    const auto nearest = static_cast<std::uint64_t>(scaled + 0.5);
    if (static_cast<double>(nearest) / powersOfTen[k] != magnitude) {
      continue;
    }
    std::array<char, 20> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), nearest);
    const auto count = static_cast<std::size_t>(result.ptr - digits.data());
    if (k == 0) {
      std::copy(digits.data(), result.ptr, out);
      return count;
    }
    // A value below 1 gets its "0" before the point and zeros up to its first digit.
    char* at = out;
    if (count > k) {
      at = std::copy(digits.data(), digits.data() + (count - k), at);
      *at++ = '.';
      at = std::copy(digits.data() + (count - k), result.ptr, at);
    } else {
      *at++ = '0';
      *at++ = '.';
      at = std::fill_n(at, k - count, '0');
      at = std::copy(digits.data(), result.ptr, at);
    }
    return static_cast<std::size_t>(at - out);
  }
  return 0;
}

}  // namespace

// The shortest digits that read back to the same double, as std::to_chars gives them, in
// fixed notation for 1e-5 <= |value| < 1e15 ("0,00001", "123456789012345,6") and in
// scientific notation otherwise ("1,5e+20", "1e-06"), with the user's separator in place of
// "."; zero of either sign is "0". No grouping, no blanks, a leading "0" before the
// separator. A value that is not finite has no such text and fails.
std::string regionalNumberText(double value, const NumberFormat& format) {
  if (!std::isfinite(value)) {
    throw Failure("no number text for a value that is not finite");
  }
  if (value == 0.0) {
    return "0";
  }
  const double magnitude = std::fabs(value);
  std::array<char, 64> written;
  char* const first = written.data();
  char* last = first;
  if (magnitude >= 1e-5 && magnitude < 1e15) {
    if (value < 0.0) {
      *last++ = '-';
    }
    const std::size_t length = writeShortFixed(magnitude, last);
    last = length != 0
               ? last + length
               : std::to_chars(first, first + written.size(), value, std::chars_format::fixed).ptr;
  } else {
    last = std::to_chars(first, first + written.size(), value, std::chars_format::scientific).ptr;
  }
  const std::string_view separator = separatorOf(format);
  char* const point = std::find(first, last, '.');
  if (point == last || separator == ".") {
    return std::string(first, last);
  }
  if (separator.size() == 1) {
    *point = separator.front();
    return std::string(first, last);
  }
  std::string text(first, point);
  text.append(separator);
  text.append(point + 1, last);
  return text;
}

}  // namespace druckfeder
