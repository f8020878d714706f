/*
 * Pins down which arithmetic steps make a FloatStatus fail and when it forgets them. Steps run
 * through multiply, subtract and divide, which return the result at once and leave any trouble to
 * be reported by a later check() as a Failure. The tests cover single steps, several steps before
 * one check, and operands that come from the regional reading. A check ends one span of steps and
 * starts the next, even when it throws.
 */
#include "spring/float_status.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "spring/failure.hpp"
#include "spring/number_format.hpp"
#include "spring/number_readings.hpp"

namespace druckfeder {
namespace {

constexpr double largest = std::numeric_limits<double>::max();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Lets a table row name its step as data, which run() turns into the matching call.
enum class Operation { Multiply, Subtract, Divide };

// The operands pass through volatile storage so that the optimiser cannot fold the steps
// into constants and drop them.
double run(FloatStatus& status, Operation operation, double a, double b) {
  volatile double left = a;
  volatile double right = b;
  switch (operation) {
    case Operation::Multiply:
      return status.multiply(left, right);
    case Operation::Subtract:
      return status.subtract(left, right);
    case Operation::Divide:
      return status.divide(left, right);
  }
  // Reached only for a value outside the enumerators, as each case returns.
  return 0.0;
}

TEST(FloatStatus, FailsOnInvalidDivisionByZeroAndOverflowOnly) {
  struct Row {
    std::string what;
    Operation operation;
    double a;
    double b;
    // Whether check() throws after this one step.
    bool fails;
  };
  // Bad operands fail even where the result looks ordinary: 1 / infinity is 0, yet the row expects
  // a failure. Results too small do not fail: 1e-200 * 1e-200 is 1e-400, which becomes 0, and
  // 1e-300 / 1e10 is the subnormal 1e-310.
  const std::vector<Row> rows = {
      {"0 / 0", Operation::Divide, 0.0, 0.0, true},
      {"1 / 0", Operation::Divide, 1.0, 0.0, true},
      {"-3 / 0", Operation::Divide, -3.0, 0.0, true},
      {"0 / -0", Operation::Divide, 0.0, -0.0, true},
      {"tiny / 0", Operation::Divide, 5e-324, 0.0, true},
      {"overflowing product", Operation::Multiply, 1e200, 1e200, true},
      {"negative overflowing product", Operation::Multiply, -1e200, 1e200, true},
      {"overflowing difference", Operation::Subtract, largest, -largest, true},
      {"overflowing quotient", Operation::Divide, 1e300, 1e-300, true},
      {"infinite operand", Operation::Multiply, infinity, 0.0, true},
      {"infinite divisor", Operation::Divide, 1.0, infinity, true},
      {"NaN operand", Operation::Subtract, nan, 1.0, true},
      {"underflowing product", Operation::Multiply, 1e-200, 1e-200, false},
      {"subnormal quotient", Operation::Divide, 1e-300, 1e10, false},
      {"inexact quotient", Operation::Divide, 1.0, 3.0, false},
      {"zero difference", Operation::Subtract, 1.0, 1.0, false},
      {"largest product", Operation::Multiply, largest, 1.0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new status for each row keeps a failure recorded by one row from reaching the next.
    FloatStatus status;
    run(status, row.operation, row.a, row.b);
    if (row.fails) {
      EXPECT_THROW(status.check(), Failure);
    } else {
      EXPECT_NO_THROW(status.check());
    }
  }
}

TEST(FloatStatus, UnderflowingResultGoesOnAsADouble) {
  FloatStatus status;
  // The product 1e-400 is below the smallest subnormal, so the caller gets plain zero and can go
  // on computing with it.
  EXPECT_EQ(run(status, Operation::Multiply, 1e-200, 1e-200), 0.0);
  EXPECT_EQ(run(status, Operation::Divide, 1.0, 4.0), 0.25);
  EXPECT_NO_THROW(status.check());
}

TEST(FloatStatus, CoversEveryStepSinceTheLastCheckAndThenStartsAfresh) {
  FloatStatus status;
  run(status, Operation::Divide, 1.0, 0.0);
  // These two good steps must not wipe out the division by zero before them.
  run(status, Operation::Subtract, 5.0, 2.0);
  run(status, Operation::Multiply, 2.0, 3.0);
  EXPECT_THROW(status.check(), Failure);
  // No step lies between the two checks, so this passes only if the throwing check cleared what it
  // reported.
  EXPECT_NO_THROW(status.check());
  run(status, Operation::Multiply, 2.0, 3.0);
  EXPECT_NO_THROW(status.check());
}

TEST(FloatStatus, FailsOnOperandsReadFromText) {
  const NumberFormat comma{","};
  FloatStatus status;
  status.divide(readRegionalNumber("0", comma), readRegionalNumber("0", comma));
  EXPECT_THROW(status.check(), Failure);
  // The text "-0" reads as negative zero, and dividing 2.5 by it is a division by zero just as
  // with "0".
  status.divide(readRegionalNumber("2,5", comma), readRegionalNumber("-0", comma));
  EXPECT_THROW(status.check(), Failure);
  // Each operand is finite by itself; only the product, 1e310, leaves the range of a double.
  status.multiply(readRegionalNumber("1e300", comma), readRegionalNumber("1e10", comma));
  EXPECT_THROW(status.check(), Failure);
  // Passes only if the three failures above are cleared, since the same status is used throughout.
  status.multiply(readRegionalNumber("1e-300", comma), readRegionalNumber("1e-300", comma));
  EXPECT_NO_THROW(status.check());
}

}  // namespace
}  // namespace druckfeder
