#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "cad/automation_sequence.hpp"
#include "cad/server_registry.hpp"
#include "cad/standin/standin_application.hpp"

namespace druckfeder {
namespace {

// A scratch folder with the built template in it, shared by both measurements so that they
// write to the same disk.
class Folder {
 public:
  Folder() {
    std::random_device entropy;
    path = std::filesystem::temp_directory_path() /
           ("druckfeder-bench-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(path);
    std::filesystem::copy_file(DRUCKFEDER_BUILT_TEMPLATE, path / "Feder_parametrisch_univ.par");
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  std::string utf8() const {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }

  std::filesystem::path path;
};

Folder& folder() {
  static Folder shared;
  return shared;
}

void runOnce(ServerRegistry& registry, const PlatformFacts& facts) {
  SpringDimensions dimensions{.L = 50.0, .D = 25.0, .d = 2.5, .n = 8.5};
  AutomationReferences references;
  runAutomationSequence(registry, dimensions, facts, references);
}

PlatformFacts benchFacts() {
  return PlatformFacts{.numberFormat = {.decimalSeparator = ","},
                       .pathSeparator = "/",
                       .programFolder = [] { return folder().utf8(); }};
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
  const std::filesystem::path result = folder().path / "Druckfeder DIN 2098-2,5x25x50.par";
  std::ifstream in(result, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::filesystem::path target = folder().path / "bare.par";
  const std::filesystem::path temporary = folder().path / "bare.par.tmp";
  for (auto _ : state) {
    {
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
