#include "spring/spring_check.hpp"

#include <string>

#include "spring/failure.hpp"
#include "spring/float_status.hpp"
#include "spring/number_readings.hpp"

namespace druckfeder {
namespace {

// The box texts are read in a fixed order and each only when its step comes; a caller's
// source may see every read.

bool isComplete(const TextSource& source) {
  const std::string länge = source(InputBox::TextLänge);
  const std::string dd = source(InputBox::TextDd);
  const std::string fw = source(InputBox::TextFW);
  const std::string md = source(InputBox::TextMD);
  // Every comparison is made, also after an empty text has been found.
  bool missing = länge.empty();
  missing = dd.empty() || missing;
  missing = fw.empty() || missing;
  missing = md.empty() || missing;
  return !missing;
}

// Each box is read anew and converted before the next one is read, so the first refusal
// leaves the later boxes unread.
SpringDimensions convertDimensions(const TextSource& source, const NumberFormat& format) {
  SpringDimensions dimensions;
  dimensions.n = readRegionalNumber(source(InputBox::TextFW), format);
  dimensions.L = readRegionalNumber(source(InputBox::TextLänge), format);
  dimensions.d = readRegionalNumber(source(InputBox::TextDd), format);
  dimensions.D = readRegionalNumber(source(InputBox::TextMD), format);
  return dimensions;
}

// The test sees each dimension as its regional text shows it, read back from that text.
double operandOf(double dimension, const NumberFormat& format) {
  return readLeadingNumber(regionalNumberText(dimension, format));
}

// Impossible when the wire, enlarged by a thousandth, reaches the mean diameter, or when the
// coils fill the free length: (d*n - d) / (L - 1.5*d) >= 1. A zero denominator is a failure,
// also where the first condition already holds.
bool isFeasible(const SpringDimensions& dimensions, const NumberFormat& format) {
  const double a1 = operandOf(dimensions.d, format);
  const double a2 = operandOf(dimensions.n, format);
  const double a3 = operandOf(dimensions.d, format);
  const double a4 = operandOf(dimensions.L, format);
  const double a5 = operandOf(dimensions.d, format);
  const double a6 = operandOf(dimensions.D, format);
  FloatStatus status;
  const double p = status.multiply(a1, 1.001);
  status.check();
  const bool wireReachesDiameter = p >= a6;
  const double a7 = operandOf(dimensions.d, format);
  const double numerator = status.subtract(status.multiply(a7, a2), a3);
  const double denominator = status.subtract(a4, status.multiply(a5, 1.5));
  const double q = status.divide(numerator, denominator);
  status.check();
  const bool coilsFillLength = q >= 1.0;
  return !(wireReachesDiameter || coilsFillLength);
}

}  // namespace

CheckOutcome checkSpring(const TextSource& source, const NumberFormat& format) {
  CheckOutcome outcome;
  try {
    if (!isComplete(source)) {
      outcome.kind = CheckOutcome::Kind::MissingData;
      return outcome;
    }
    const SpringDimensions dimensions = convertDimensions(source, format);
    if (!isFeasible(dimensions, format)) {
      outcome.kind = CheckOutcome::Kind::Impossible;
      return outcome;
    }
    outcome.kind = CheckOutcome::Kind::Feasible;
    outcome.dimensions = dimensions;
  } catch (const Failure&) {
    outcome.kind = CheckOutcome::Kind::Failure;
  }
  return outcome;
}

}  // namespace druckfeder
