/*
 * Times a full automation sequence and, for comparison, a plain write and rename of the same
 * number of bytes. Both loops work in one folder that is set up on first use, so the template is
 * in place before the sequence opens it. The second measurement has to run the sequence once
 * before its loop, because the file that run leaves behind supplies the content to write.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cad/automation_sequence.hpp"
#include "cad/server_registry.hpp"
#include "cad/standin/standin_application.hpp"
#include "tests/support/files.hpp"

namespace druckfeder {
namespace {

// A scratch folder with the built template in it, shared by both measurements so that they
// write to the same disk.
struct Scratch {
  Scratch() {
    std::filesystem::copy_file(DRUCKFEDER_BUILT_TEMPLATE,
                               temporary.path() / "Feder_parametrisch_univ.par");
  }
  TemporaryFolder temporary{"druckfeder-bench-"};
};

const std::filesystem::path& folder() {
  // Built on the first call and kept until the program ends, so the template is copied once
  // however often the folder is asked for.
  static const Scratch shared;
  return shared.temporary.path();
}

void runOnce(ServerRegistry& registry, const PlatformFacts& facts) {
  SpringDimensions dimensions{.L = 50.0, .D = 25.0, .d = 2.5, .n = 8.5};
  AutomationReferences references;
  runAutomationSequence(registry, dimensions, facts, references);
}

PlatformFacts benchFacts() {
  return PlatformFacts{.numberFormat = {.decimalSeparator = ","},
                       .pathSeparator = "/",
                       .programFolder = [] { return utf8(folder()); }};
}

void WholeSequenceThroughTheStandIn(benchmark::State& state) {
  ServerRegistry registry;
  registerStandIn(registry);
  const PlatformFacts facts = benchFacts();
  for (auto _ : state) {
    runOnce(registry, facts);
  }
}
BENCHMARK(WholeSequenceThroughTheStandIn)->Unit(benchmark::kMicrosecond);

// The floor under the sequence: writing a file of the result's size and renaming it into place.
void BareWriteAndRename(benchmark::State& state) {
  ServerRegistry registry;
  registerStandIn(registry);
  runOnce(registry, benchFacts());
  // Has to match the dimensions in runOnce: d = 2.5, D = 25 and L = 50 give "2,5x25x50" with the
  // decimal comma of benchFacts. Changing either one alone leaves this path without a file.
  const std::filesystem::path result = folder() / "Druckfeder DIN 2098-2,5x25x50.par";
  const std::string content = contentOf(result);
  const std::filesystem::path target = folder() / "bare.par";
  const std::filesystem::path temporary = folder() / "bare.par.tmp";
  for (auto _ : state) {
    {
      // The inner block closes the stream, and so flushes it, before the rename; otherwise the
      // renamed file could still lack buffered bytes.
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    std::filesystem::rename(temporary, target);
  }
  state.counters["bytes"] = static_cast<double>(content.size());
}
BENCHMARK(BareWriteAndRename)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace druckfeder

BENCHMARK_MAIN();
