/*
 * Measures the spring check, the forming of the names, and both in succession, on one fixed set of
 * box texts. The texts go through checkSpring, and the dimensions it yields feed formNames, so the
 * names are formed from checked input. Results are handed to DoNotOptimize to keep the compiler
 * from dropping the work.
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "spring/part_names.hpp"
#include "spring/spring_check.hpp"

namespace druckfeder {
namespace {

const NumberFormat comma{","};

std::string boxText(InputBox box) {
  switch (box) {
    case InputBox::TextLänge:
      return "50";
    case InputBox::TextMD:
      return "20,5";
    case InputBox::TextDd:
      return "2,5";
    case InputBox::TextFW:
      return "8,5";
  }
  return "";
}

CheckOutcome check() {
  const CheckOutcome outcome = checkSpring(boxText, comma);
  // An infeasible outcome ends the run with an exception, so a changed rule or box text cannot
  // quietly turn this into a measurement of another path.
  if (outcome.kind != CheckOutcome::Kind::Feasible) {
    throw std::logic_error("the benchmark spring must be feasible");
  }
  return outcome;
}

void formNames(SpringDimensions& dimensions) {
  for (std::size_t index = 0; index < variableAssignmentCount; ++index) {
    VariableAssignment assignment = formVariableAssignment(index, dimensions, comma);
    benchmark::DoNotOptimize(assignment);
  }
  std::string name = resultFileName("/opt/druckfeder", "/", dimensions, comma);
  benchmark::DoNotOptimize(name);
}

void SpringCheck(benchmark::State& state) {
  for (auto _ : state) {
    CheckOutcome outcome = check();
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(SpringCheck);

void PartNames(benchmark::State& state) {
  // Checked once outside the loop, so that only the names are timed.
  SpringDimensions dimensions = check().dimensions;
  for (auto _ : state) {
    formNames(dimensions);
  }
}
BENCHMARK(PartNames);

void CheckAndNames(benchmark::State& state) {
  for (auto _ : state) {
    CheckOutcome outcome = check();
    formNames(outcome.dimensions);
  }
}
BENCHMARK(CheckAndNames);

}  // namespace
}  // namespace druckfeder
