/*
 * Tests checkSpring from the box texts to the outcome. A TextSource supplies the text of a box on
 * each request; the check first asks for all four to see whether any is empty, then asks again and
 * converts each new text before it computes. One table fixes the feasibility rule under several
 * separators, and the other tests watch the order and number of reads through a recording source
 * or through texts that change between reads. The order of the second pass matters, as it decides
 * where a bad text stops the check.
 */
#include "spring/spring_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "spring/failure.hpp"

namespace druckfeder {
namespace {

using Kind = CheckOutcome::Kind;

const NumberFormat comma{","};
const NumberFormat point{"."};

// Outcomes are compared by these words so that a failed test prints them instead of a raw enum
// value.
const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::MissingData:
      return "missing data";
    case Kind::Failure:
      return "failure";
    case Kind::Impossible:
      return "impossible";
    case Kind::Feasible:
      return "feasible";
  }
  return "?";
}

// The four box texts, in the order of the window's boxes.
struct Boxes {
  std::string länge;
  std::string md;
  std::string dd;
  std::string fw;

  const std::string& of(InputBox box) const {
    switch (box) {
      case InputBox::TextLänge:
        return länge;
      case InputBox::TextMD:
        return md;
      case InputBox::TextDd:
        return dd;
      case InputBox::TextFW:
        return fw;
    }
    // A reference must be returned, so a value outside the four boxes has no fallback and throws.
    throw Failure("no such box");
  }
};

// Gives the boxes' texts and notes every read; fails the read number `failAt` (from 1).
class RecordingSource {
 public:
  // Reads are counted from 1, so the default 0 matches none of them and the source does not fail.
  explicit RecordingSource(Boxes boxes, std::size_t failAt = 0)
      : boxes_(std::move(boxes)), failAt_(failAt) {}

  // The returned function holds a pointer to this object, which has to stay alive as long as the
  // function is used.
  TextSource source() {
    return [this](InputBox box) {
      // Noted before the failure is thrown, so the failing read is itself part of the record.
      reads.push_back(box);
      if (reads.size() == failAt_) {
        throw Failure("box cannot be read");
      }
      return boxes_.of(box);
    };
  }

  std::vector<InputBox> reads;

 private:
  Boxes boxes_;
  std::size_t failAt_;
};

// The rows are written with commas; this gives them the separator of a region, and a comma leaves
// them unchanged.
std::string withSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), ',', separator);
  return text;
}

// The dimensions as typed (every "." already turned into "," by the boxes), the dimensions
// they stand for and the outcome, the same in every region.
TEST(SpringCheck, FeasibilityTableHoldsUnderCommaAndPoint) {
  struct Row {
    Boxes boxes;
    SpringDimensions dimensions;  // L, D, d, n
    Kind kind;
  };
  // The noted quotients are (n * d - d) / (L - 1.5 * d). A spring is feasible when that quotient
  // is below 1 and D is above 1.001 * d. With 12, 10, 2 and 5 it is 8 / 9 and passes; with L at 11
  // it is 8 / 8 and does not. For d = 10 the second bound is 10.01, so 10.02 passes and 10.005
  // fails. A negative quotient is accepted. A zero divisor or an overflow gives Failure, even
  // where d also exceeds D.
  const std::vector<Row> rows = {
      {{"20", "10", "2,5", "5"}, {20, 10, 2.5, 5}, Kind::Feasible},
      {{"11", "10", "2,9", "4"}, {11, 10, 2.9, 4}, Kind::Impossible},  // 8,7 / 6,65
      {{"100", "10", "10", "5"}, {100, 10, 10, 5}, Kind::Impossible},  // d reaches D
      {{"100", "10,02", "10", "5"}, {100, 10.02, 10, 5}, Kind::Feasible},
      {{"100", "10,005", "10", "5"}, {100, 10.005, 10, 5}, Kind::Impossible},
      {{"20", "2,9", "2,5", "5"}, {20, 2.9, 2.5, 5}, Kind::Feasible},
      {{"11", "10", "2", "5"}, {11, 10, 2, 5}, Kind::Impossible},  // quotient exactly 1
      {{"12", "10", "2", "5"}, {12, 10, 2, 5}, Kind::Feasible},
      {{"3", "10", "2", "5"}, {3, 10, 2, 5}, Kind::Failure},             // 8 / 0
      {{"3,7", "10", "2,4", "5"}, {3.7, 10, 2.4, 5}, Kind::Impossible},  // about 96
      {{"15", "5", "10", "3"}, {15, 5, 10, 3}, Kind::Failure},           // 20 / 0 beats d >= D
      {{"10", "10", "2", "1"}, {10, 10, 2, 1}, Kind::Feasible},          // 0 / 7
      {{"10", "10", "2", "1,9"}, {10, 10, 2, 1.9}, Kind::Feasible},
      {{"3", "10", "2", "1"}, {3, 10, 2, 1}, Kind::Failure},     // 0 / 0
      {{"5", "20", "4", "6"}, {5, 20, 4, 6}, Kind::Feasible},    // 20 / -1
      {{"5", "20", "4", "0"}, {5, 20, 4, 0}, Kind::Impossible},  // -4 / -1
      {{"20", "10", "0,8", "5"}, {20, 10, 0.8, 5}, Kind::Feasible},
      {{"20", "10", "-0,5", "5"}, {20, 10, -0.5, 5}, Kind::Feasible},  // -2 / 20,75
      {{"10", "0", "0", "5"}, {10, 0, 0, 5}, Kind::Impossible},        // d = 0 reaches D = 0
      {{"0", "10", "0", "5"}, {0, 10, 0, 5}, Kind::Failure},           // 0 / 0
      // The operand texts carry an exponent ("2e-06"): read without it the quotient would
      // turn negative.
      {{"0,000012", "10", "0,000002", "7"}, {0.000012, 10, 0.000002, 7}, Kind::Impossible},
      {{"10", "10", "1,797e308", "1"}, {10, 10, 1.797e308, 1}, Kind::Failure},  // d * 1,001
      {{"10", "1", "1e10", "1e300"}, {10, 1, 1e10, 1e300}, Kind::Failure},      // d * n
  };
  struct Region {
    const char* name;
    const NumberFormat& format;
    char typedSeparator;
  };
  // The comma format appears only with typed commas because it refuses a point; the point format
  // reads both spellings.
  const std::array<Region, 3> regions = {{
      {"comma", comma, ','},
      {"point, texts with the typed comma", point, ','},
      {"point, texts with a point", point, '.'},
  }};
  for (const Region& region : regions) {
    for (const Row& row : rows) {
      const Boxes boxes{withSeparator(row.boxes.länge, region.typedSeparator),
                        withSeparator(row.boxes.md, region.typedSeparator),
                        withSeparator(row.boxes.dd, region.typedSeparator),
                        withSeparator(row.boxes.fw, region.typedSeparator)};
      SCOPED_TRACE(std::string(region.name) + ": " + boxes.länge + "; " + boxes.md + "; " +
                   boxes.dd + "; " + boxes.fw);
      const CheckOutcome outcome =
          checkSpring([&](InputBox box) { return boxes.of(box); }, region.format);
      EXPECT_STREQ(nameOf(outcome.kind), nameOf(row.kind));
      // The dimensions are compared for feasible springs only; this test asks nothing of them for
      // other outcomes.
      if (outcome.kind == Kind::Feasible) {
        EXPECT_EQ(outcome.dimensions.L, row.dimensions.L);
        EXPECT_EQ(outcome.dimensions.D, row.dimensions.D);
        EXPECT_EQ(outcome.dimensions.d, row.dimensions.d);
        EXPECT_EQ(outcome.dimensions.n, row.dimensions.n);
      }
    }
  }
}

// Short names that keep the read sequences below readable on one line.
constexpr InputBox L = InputBox::TextLänge;
constexpr InputBox MD = InputBox::TextMD;
constexpr InputBox Dd = InputBox::TextDd;
constexpr InputBox FW = InputBox::TextFW;

TEST(SpringCheck, ReadsAllFourThenConvertsEachAnewInItsOrder) {
  struct Row {
    std::string what;
    Boxes boxes;
    Kind kind;
    // The exact sequence of requests, including the one whose text could not be converted.
    std::vector<InputBox> reads;
  };
  // An empty box does not cut the first pass short, so MissingData always comes after four reads.
  // The second pass starts with FW, then L, Dd and MD, and ends at the first text that is no
  // number: letters in both FW and MD stop it at the fifth read, before MD is asked again.
  const std::vector<Row> rows = {
      {"complete", {"12", "10", "2", "5"}, Kind::Feasible, {L, Dd, FW, MD, FW, L, Dd, MD}},
      {"all empty", {"", "", "", ""}, Kind::MissingData, {L, Dd, FW, MD}},
      {"length empty", {"", "10", "2", "5"}, Kind::MissingData, {L, Dd, FW, MD}},
      {"mean diameter empty", {"12", "", "2", "5"}, Kind::MissingData, {L, Dd, FW, MD}},
      {"wire empty", {"12", "10", "", "5"}, Kind::MissingData, {L, Dd, FW, MD}},
      {"coils empty", {"12", "10", "2", ""}, Kind::MissingData, {L, Dd, FW, MD}},
      {"blanks are not empty", {"12", "10", "   ", "5"}, Kind::Failure, {L, Dd, FW, MD, FW, L, Dd}},
      {"letters in coils and mean diameter",
       {"12", "abc", "2", "abc"},
       Kind::Failure,
       {L, Dd, FW, MD, FW}},
      {"letters in length", {"x", "10", "2", "5"}, Kind::Failure, {L, Dd, FW, MD, FW, L}},
      {"letters in mean diameter",
       {"12", "10mm", "2", "5"},
       Kind::Failure,
       {L, Dd, FW, MD, FW, L, Dd, MD}},
      {"impossible", {"11", "10", "2", "5"}, Kind::Impossible, {L, Dd, FW, MD, FW, L, Dd, MD}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RecordingSource recording(row.boxes);
    const CheckOutcome outcome = checkSpring(recording.source(), comma);
    EXPECT_STREQ(nameOf(outcome.kind), nameOf(row.kind));
    EXPECT_EQ(recording.reads, row.reads);
  }
}

TEST(SpringCheck, SourceThatCannotReadABoxGivesFailureAndStopsThere) {
  // A complete check makes eight reads, four for completeness and four for conversion, and each of
  // them is made to fail once.
  for (std::size_t failAt = 1; failAt <= 8; ++failAt) {
    SCOPED_TRACE("read " + std::to_string(failAt) + " fails");
    RecordingSource recording({"12", "10", "2", "5"}, failAt);
    EXPECT_EQ(checkSpring(recording.source(), comma).kind, Kind::Failure);
    // No box is asked again after the failure, neither as a retry nor for the remaining texts.
    EXPECT_EQ(recording.reads.size(), failAt);
  }
}

TEST(SpringCheck, ConvertsTheTextsOfTheSecondReads) {
  // What the completeness check saw is not reused: the conversion takes the texts as they
  // are at its own reads.
  std::map<InputBox, std::vector<std::string>> texts = {
      {L, {"12", "13"}}, {MD, {"10", "11"}}, {Dd, {"2", "2,5"}}, {FW, {"5", "4"}}};
  std::map<InputBox, std::size_t> readsOf;
  // Each box hands out its texts in order, as a missing counter starts at 0. A third read of the
  // same box would throw from at(). Both maps are captured by reference, so refilling them below
  // changes what this source gives.
  const TextSource changing = [&](InputBox box) { return texts[box].at(readsOf[box]++); };
  const CheckOutcome outcome = checkSpring(changing, comma);
  // The second texts give 7.5 / 9.25, about 0.81, which is feasible. The first ones would be
  // feasible too, so only the dimensions below tell which reads were used.
  ASSERT_EQ(outcome.kind, Kind::Feasible);
  EXPECT_EQ(outcome.dimensions.L, 13.0);
  EXPECT_EQ(outcome.dimensions.D, 11.0);
  EXPECT_EQ(outcome.dimensions.d, 2.5);
  EXPECT_EQ(outcome.dimensions.n, 4.0);

  // FW is filled at the first read and empty at the second. Completeness has been settled by then,
  // so the empty text fails as a number and the kind is Failure, not MissingData.
  texts = {{L, {"12", "12"}}, {MD, {"10", "10"}}, {Dd, {"2", "2"}}, {FW, {"5", ""}}};
  // Without this the counters would stand at 2, beyond the two texts of each box.
  readsOf.clear();
  EXPECT_EQ(checkSpring(changing, comma).kind, Kind::Failure);
}

}  // namespace
}  // namespace druckfeder
