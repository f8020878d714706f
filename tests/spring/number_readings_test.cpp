/*
 * Checks the two ways of turning text into a double and the one way back. The regional reading
 * demands that the whole text be one number in the given format and throws otherwise, while the
 * leading reading takes what it can from the start and falls back to zero. Tables fix the edge
 * cases of each function. Two bulk tests then send thousands of doubles through the writer,
 * comparing the values read back with the originals and the texts with std::to_chars.
 */
#include "spring/number_readings.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "spring/failure.hpp"

namespace druckfeder {
namespace {

// The table rows below keep references to these formats, which works because objects at namespace
// scope outlive every test.
const NumberFormat comma{","};
const NumberFormat point{"."};
const NumberFormat arabic{"\u066b"};  // a separator of more than one byte

constexpr double largest = std::numeric_limits<double>::max();
// The typed text "4,9e-324" reads as this value, while the writer gives "5e-324", the shortest
// digits that still lead to it.
constexpr double smallestSubnormal = std::numeric_limits<double>::denorm_min();

// Same value and, for zeros, the same sign.
void expectSameDouble(double actual, double expected) {
  EXPECT_EQ(actual, expected);
  // The comparison above holds for 0.0 and -0.0 alike, so a lost or added minus sign shows up only
  // here.
  EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << actual;
}

TEST(RegionalNumberReading, ReadsOneWholeNumberInTheUsersFormat) {
  struct Row {
    const NumberFormat& format;
    std::string text;
    std::optional<double> value;  // nullopt: the reading fails
  };
  // Under the comma format a point is refused. The point format takes either sign, but only one of
  // them per number, so "1.2,3" fails; the third format takes neither comma nor point. At the
  // upper end, 1,7976931348623157e308 is the largest double, whereas the same number ending in 159
  // rounds past it and is refused. Too small is no error: "-1e-400" becomes -0.0.
  const std::vector<Row> rows = {
      {comma, "2,5", 2.5},
      {comma, "12", 12.0},
      {comma, "-0,5", -0.5},
      {comma, "-0", -0.0},
      {comma, ",5", 0.5},
      {comma, "5,", 5.0},
      {comma, "007,50", 7.5},
      {comma, "1,5e3", 1500.0},
      {comma, "2E+2", 200.0},
      {comma, "1e-3", 0.001},
      {comma, "1,5e+20", 1.5e20},
      {comma, "1e-400", 0.0},
      {comma, "-1e-400", -0.0},
      {comma, "4,9e-324", smallestSubnormal},
      {comma, "1,7976931348623157e308", largest},
      {comma, "2,5abc", std::nullopt},
      {comma, "abc", std::nullopt},
      {comma, "-", std::nullopt},
      {comma, ",", std::nullopt},
      {comma, "-,", std::nullopt},
      {comma, "   ", std::nullopt},
      {comma, " 5", std::nullopt},
      {comma, "5 ", std::nullopt},
      {comma, "+5", std::nullopt},
      {comma, "--5", std::nullopt},
      {comma, "2.5", std::nullopt},
      {comma, "1.000,5", std::nullopt},
      {comma, "1 000", std::nullopt},
      {comma, "1,2,3", std::nullopt},
      {comma, "1e", std::nullopt},
      {comma, "1e+", std::nullopt},
      {comma, "e5", std::nullopt},
      {comma, "5mm", std::nullopt},
      {comma, "0x10", std::nullopt},
      {comma, "1e999", std::nullopt},
      {comma, "-1e999", std::nullopt},
      {comma, "1,7976931348623159e308", std::nullopt},
      {point, "2.5", 2.5},
      {point, "2,5", 2.5},
      {point, "-0,5", -0.5},
      {point, "1,5e3", 1500.0},
      {point, "2.5abc", std::nullopt},
      {point, "1.2,3", std::nullopt},
      {point, "1,234.5", std::nullopt},
      {arabic, "2\u066b5", 2.5},
      {arabic, "2,5", std::nullopt},
      {arabic, "2.5", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("separator " + row.format.decimalSeparator + ", text \"" + row.text + "\"");
    if (row.value) {
      expectSameDouble(readRegionalNumber(row.text, row.format), *row.value);
    } else {
      EXPECT_THROW(readRegionalNumber(row.text, row.format), Failure);
    }
  }
}

TEST(LeadingNumberReading, ReadsTheNumberAtTheStartWithPointOrComma) {
  struct Row {
    std::string text;
    double value;
  };
  // The number ends at the first character that cannot continue it: "1,2.3" gives 1.2, and "2e-x"
  // gives 2 because an exponent without digits is dropped. "0x10" stops after its first zero. A
  // minus with no digits behind it gives plain zero, whereas "-0e5" or "-1e-400" hold a number and
  // may keep the sign. Numbers out of range are clamped here, where the regional reading throws.
  const std::vector<Row> rows = {
      {"", 0.0},        {"abc", 0.0},        {",5", 0.5},
      {".5", 0.5},      {"12abc", 12.0},     {"-5", -5.0},
      {"2,5", 2.5},     {"2.5", 2.5},        {"-0,5", -0.5},
      {"-2,5x", -2.5},  {"5,", 5.0},         {"5,a", 5.0},
      {"1.2.3", 1.2},   {"1,2.3", 1.2},      {"1,2,3", 1.2},
      {"-", 0.0},       {"-,", 0.0},         {"-.", 0.0},
      {"--5", 0.0},     {" 5", 0.0},         {"+5", 0.0},
      {"5 6", 5.0},     {"2e", 2.0},         {"2e+", 2.0},
      {"2e-x", 2.0},    {"2e3x", 2000.0},    {"2E-2", 0.02},
      {"5,e3", 5000.0}, {"1,5e+20", 1.5e20}, {"1e-06mm", 1e-6},
      {"0x10", 0.0},    {"nan", 0.0},        {"inf", 0.0},
      {"-inf", 0.0},    {"1e999", largest},  {"-1e999", -largest},
      {"1e-400", 0.0},  {"-1e-400", -0.0},   {"4,9e-324", smallestSubnormal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    expectSameDouble(readLeadingNumber(row.text), row.value);
  }
}

TEST(LeadingNumberReading, MinusZeroIsNotBelowZero) {
  // The texts mix a minus without digits and a minus before zeros in several spellings.
  for (const char* text : {"-", "-,", "-0", "-0,000", "-0.0abc", "-0e5"}) {
    SCOPED_TRACE(text);
    const double value = readLeadingNumber(text);
    EXPECT_EQ(value, 0.0);
    // In IEEE arithmetic -0.0 equals 0.0, so a caller testing for values below zero does not count
    // these texts as negative.
    EXPECT_FALSE(value < 0.0);
  }
}

TEST(RegionalNumberText, WritesShortestDigitsWithTheUsersSeparator) {
  struct Row {
    const NumberFormat& format;
    double value;
    std::string text;
  };
  // Values from 1e-5 up to, but not including, 1e15 are written in full; outside that range an
  // exponent of at least two digits is used, as in "9,99e-06". Zero loses its sign. The sum 0.1 +
  // 0.2 shows that no digits are rounded away, since "0,3" would read back as a different double.
  const std::vector<Row> rows = {
      {comma, 2.5, "2,5"},
      {comma, 20.0, "20"},
      {comma, -2.5, "-2,5"},
      {comma, 0.75, "0,75"},
      {comma, 0.0, "0"},
      {comma, -0.0, "0"},
      {comma, 0.1 + 0.2, "0,30000000000000004"},
      {comma, 1234567.5, "1234567,5"},
      {comma, 1e-5, "0,00001"},
      {comma, 9.99e-6, "9,99e-06"},
      {comma, 999999999999999.9, "999999999999999,9"},
      {comma, 1e15, "1e+15"},
      {comma, 1.5e20, "1,5e+20"},
      {comma, -1.5e20, "-1,5e+20"},
      {comma, largest, "1,7976931348623157e+308"},
      {comma, smallestSubnormal, "5e-324"},
      {point, 2.5, "2.5"},
      {point, 20.0, "20"},
      {point, 1.5e20, "1.5e+20"},
      {arabic, 2.5, "2\u066b5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("separator " + row.format.decimalSeparator + ", expected " + row.text);
    EXPECT_EQ(regionalNumberText(row.value, row.format), row.text);
  }
}

TEST(RegionalNumberText, RefusesValuesThatAreNotFinite) {
  for (const double value :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    // Infinity and NaN have no text that the readings would take back, so they are refused instead
    // of written.
    EXPECT_THROW(regionalNumberText(value, comma), Failure);
  }
}

// Every finite double survives the way through its text, by both readings, under a decimal
// comma and a decimal point: the feasibility test sees each dimension as its text shows it.
TEST(RegionalNumberText, ReadsBackExactlyThroughBothReadings) {
  std::vector<double> values;
  for (int exponent = -324; exponent <= 308; ++exponent) {
    for (const double mantissa : {1.0, 2.5, 9.999999999999999, 3.141592653589793}) {
      // At the exponent 308 the mantissas above 1.8 overflow to infinity, and at -324 the power
      // itself rounds to zero. The infinities stay in the list and are skipped in the loop below.
      values.push_back(mantissa * std::pow(10.0, exponent));
    }
  }
  // The fixed seed makes each run test the same values, so a failure can be repeated.
  std::mt19937_64 bits(20980);
  while (values.size() < 20000) {
    // Random bit patterns reach all magnitudes and both signs, which a uniform draw over a range
    // would not. Patterns of infinity and NaN are dropped before they count towards the total.
    const double value = std::bit_cast<double>(bits());
    if (std::isfinite(value)) {
      values.push_back(value);
    }
  }
  // The form of the text changes at 1e-5 and 1e15, so both bounds and the next double towards zero
  // from each are added.
  values.insert(values.end(), {largest, -largest, smallestSubnormal, 1e-5, 1e15,
                               std::nextafter(1e15, 0.0), std::nextafter(1e-5, 0.0)});
  for (const NumberFormat* format : {&comma, &point}) {
    for (const double value : values) {
      if (!std::isfinite(value)) {
        continue;
      }
      const std::string text = regionalNumberText(value, *format);
      // ASSERT ends the test at the first mismatch; with tens of thousands of values, EXPECT could
      // flood the log.
      ASSERT_EQ(readLeadingNumber(text), value) << text;
      ASSERT_EQ(readRegionalNumber(text, *format), value) << text;
    }
  }
}

// Typed dimensions have a few decimals; their texts must be the shortest digits exactly as
// std::to_chars writes them, for such values and for any other in the fixed range.
TEST(RegionalNumberText, FixedTextsAreTheShortestDigitsOfStdToChars) {
  std::vector<double> values;
  std::mt19937_64 random(2098);
  for (int decimals = 0; decimals <= 8; ++decimals) {
    for (int i = 0; i < 3000; ++i) {
      // Whole numbers of up to eleven digits; divided by a power of ten they look like typed
      // values, as 12345 with two decimals gives 123.45.
      const auto units = static_cast<double>(random() % 100'000'000'000ULL);
      values.push_back(units / std::pow(10.0, decimals));
    }
  }
  // Drawing the exponent evenly gives small and large magnitudes the same weight; drawing the
  // value evenly would leave almost nothing below 1.
  std::uniform_real_distribution<double> exponents(-5.0, 15.0);
  for (int i = 0; i < 30000; ++i) {
    values.push_back(std::pow(10.0, exponents(random)));
  }
  // The two quotients are 562949953421311.875 and 562949953421311.9375, the last two doubles
  // before 2^49. Neighbours are 0.0625 apart there, so the shortest digits need two decimals.
  values.insert(values.end(), {0.1 + 0.2, 1e-5, 2251799813685247.5 / 4.0, 999999999999999.9,
                               4503599627370495.5 / 8.0, 0.30000000000000004});
  for (const double value : values) {
    // Outside these bounds the writer uses an exponent and std::to_chars in fixed form does not.
    // This also drops zero, drawn when the random units are 0, and small quotients such as 1 /
    // 10^8.
    if (value < 1e-5 || value >= 1e15) {
      continue;
    }
    for (const double signedValue : {value, -value}) {
      // Ample room: the longest text here is a negative value near 1e-5 with 17 digits, about 24
      // characters.
      std::array<char, 64> expected;
      const auto end = std::to_chars(expected.data(), expected.data() + expected.size(),
                                     signedValue, std::chars_format::fixed);
      // std::to_chars writes no terminating NUL, so the string has to be cut at the returned end
      // pointer.
      ASSERT_EQ(regionalNumberText(signedValue, point), std::string(expected.data(), end.ptr))
          << std::bit_cast<std::uint64_t>(signedValue);
    }
  }
}

}  // namespace
}  // namespace druckfeder
