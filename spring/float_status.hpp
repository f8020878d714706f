#pragma once

namespace druckfeder {

// Follows a calculation step by step and, at check(), fails with Failure if any step since the
// last check was an invalid operation, a division by zero or an overflow. Underflow and
// inexact results pass.
class FloatStatus {
 public:
  double multiply(double a, double b);
  double subtract(double a, double b);
  double divide(double a, double b);
  void check();

 private:
  bool faulted_ = false;
};

}  // namespace druckfeder
