/*
 * Throws hostile texts at the number readings, at the writing of numbers and at the whole spring
 * check, and states for each text what must come back. Each table row is read as a leading number,
 * then as a whole number under a decimal comma and a decimal point, and the leading result is
 * written out again. The same text then takes the place of each box in turn while the other boxes
 * hold good values. Emptiness and readability of the text decide which outcome is expected there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "spring/failure.hpp"
#include "spring/number_readings.hpp"
#include "spring/spring_check.hpp"

namespace druckfeder {
namespace {

using Kind = CheckOutcome::Kind;

// The leading reading stops at this bound when the number is too big for a double, so "1e999"
// gives it and "-1e999" gives its negative.
constexpr double largest = std::numeric_limits<double>::max();

// Any text gives a reading, an outcome or a Failure; the sanitizer build runs this table too.
TEST(BadInput, EveryReadingAndTheSpringCheckCopeWithAnyText) {
  const std::string millionDigits(1'000'000, '7');
  struct Row {
    std::string what;
    std::string text;
    // Zero stands for a text with no number at its start; text after a number is ignored, so the
    // arabic-indic row starting with 1 still gives 1.0.
    double leading;
    std::optional<double> regional;  // under a decimal comma; nullopt: refused
  };
  // Where a regional value is given it holds for both formats, as those texts use either a comma
  // or no separator. The embedded NUL row passes its length, 3, because a plain literal would end
  // at the NUL, and splits the literal so that the 1 does not join the octal escape.
  const std::vector<Row> rows = {
      {"empty", "", 0.0, std::nullopt},
      {"one blank", " ", 0.0, std::nullopt},
      {"blanks", "   ", 0.0, std::nullopt},
      {"tab", "\t5", 0.0, std::nullopt},
      {"letters", "abc", 0.0, std::nullopt},
      {"lone minus", "-", 0.0, std::nullopt},
      {"lone comma", ",", 0.0, std::nullopt},
      {"lone point", ".", 0.0, std::nullopt},
      {"lone exponent", "e", 0.0, std::nullopt},
      {"nan", "nan", 0.0, std::nullopt},
      {"NAN with payload", "NAN(123)", 0.0, std::nullopt},
      {"inf", "inf", 0.0, std::nullopt},
      {"minus inf", "-inf", 0.0, std::nullopt},
      {"infinity", "infinity", 0.0, std::nullopt},
      {"hexadecimal float", "0x1p3", 0.0, std::nullopt},
      {"beyond the range", "1e999", largest, std::nullopt},
      {"beyond the range, negative", "-1e999", -largest, std::nullopt},
      {"huge exponent", "1e99999999999999999999999", largest, std::nullopt},
      {"tiny exponent", "1e-99999999999999999999999", 0.0, 0.0},
      {"a million digits", millionDigits, largest, std::nullopt},
      {"a million digits after the comma", "0," + millionDigits, 0.7777777777777778,
       0.7777777777777778},
      {"a million zeros, then a digit", "0," + std::string(1'000'000, '0') + "1", 0.0, 0.0},
      {"a million exponent digits", "1e" + millionDigits, largest, std::nullopt},
      {"arabic-indic digit", "\u0663", 0.0, std::nullopt},
      {"digit, then arabic-indic digit", "1\u0663", 1.0, std::nullopt},
      {"fullwidth digit", "\uff15", 0.0, std::nullopt},
      {"invalid UTF-8", "\xff\xfe", 0.0, std::nullopt},
      {"cut UTF-8 after a number", "2,5\xc3", 2.5, std::nullopt},
      {"embedded NUL",
       std::string("5\0"
                   "1",
                   3),
       5.0, std::nullopt},
      {"double minus", "--1", 0.0, std::nullopt},
      {"plus", "+1", 0.0, std::nullopt},
  };
  const NumberFormat comma{","};
  const NumberFormat point{"."};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(readLeadingNumber(row.text), row.leading);
    if (row.regional) {
      EXPECT_EQ(readRegionalNumber(row.text, comma), *row.regional);
      EXPECT_EQ(readRegionalNumber(row.text, point), *row.regional);
    } else {
      EXPECT_THROW(readRegionalNumber(row.text, comma), Failure);
      EXPECT_THROW(readRegionalNumber(row.text, point), Failure);
    }
    // Writing throws for infinity and NaN, so this line also shows that the leading reading gave a
    // finite value for every row.
    EXPECT_FALSE(regionalNumberText(readLeadingNumber(row.text), comma).empty());

    // The text in each box in turn, the other three holding a feasible spring.
    for (int box = 0; box < 4; ++box) {
      SCOPED_TRACE("in box " + std::to_string(box));
      const TextSource source = [&](InputBox asked) -> std::string {
        // Relies on the enumerators having the values 0 to 3; a number matching no box would leave
        // all four texts feasible and the row's text untested.
        if (static_cast<int>(asked) == box) {
          return row.text;
        }
        switch (asked) {
          case InputBox::TextLänge:
            return "20";
          case InputBox::TextMD:
            return "10";
          case InputBox::TextDd:
            return "2";
          case InputBox::TextFW:
            return "5";
        }
        return "";
      };
      const CheckOutcome outcome = checkSpring(source, comma);
      // Only a text of length zero counts as missing. A single blank is already a typed text and
      // has to fail in the conversion instead.
      if (row.text.empty()) {
        EXPECT_EQ(outcome.kind, Kind::MissingData);
      } else if (!row.regional) {
        EXPECT_EQ(outcome.kind, Kind::Failure);
      } else {
        // The kind depends on the box: 0.777... as TextDd is feasible beside 20, 10 and 5, but as
        // TextMD it lies below the 2 in TextDd and is impossible.
        EXPECT_NE(outcome.kind, Kind::MissingData);
      }
    }
  }
}

}  // namespace
}  // namespace druckfeder
