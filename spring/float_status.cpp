#include "spring/float_status.hpp"

#include <cmath>

#include "spring/failure.hpp"

namespace druckfeder {

// Each step judges its own operands and result instead of asking the floating-point
// environment: g++ may fold, reorder or drop operations whose only effect is a status flag,
// but it keeps every value that is used. A result that is not finite, from finite operands,
// is exactly an invalid operation, a division by zero or an overflow; a non-finite operand
// means an earlier step already went wrong, and it keeps the fault alive even where the
// result comes back finite (x / inf). Underflow and rounding leave the result finite and pass.
namespace {

bool isFault(double a, double b, double result) {
  return !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(result);
}

}  // namespace

double FloatStatus::multiply(double a, double b) {
  const double result = a * b;
  faulted_ = faulted_ || isFault(a, b, result);
  return result;
}

double FloatStatus::subtract(double a, double b) {
  const double result = a - b;
  faulted_ = faulted_ || isFault(a, b, result);
  return result;
}

double FloatStatus::divide(double a, double b) {
  const double result = a / b;
  faulted_ = faulted_ || b == 0.0 || isFault(a, b, result);
  return result;
}

void FloatStatus::check() {
  if (faulted_) {
    faulted_ = false;
    throw Failure("floating-point fault");
  }
}

}  // namespace druckfeder
