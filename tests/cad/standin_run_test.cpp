#include <gtest/gtest.h>

#include <string>

#include "cad/automation_sequence.hpp"
#include "cad/server_registry.hpp"
#include "cad/standin/standin_application.hpp"
#include "spring/failure.hpp"
#include "tests/cad/expected_part.hpp"
#include "tests/cad/standin_fixture.hpp"
#include "tests/support/files.hpp"

#if defined(__unix__)
#include <sys/resource.h>

#include <csignal>
#endif

namespace druckfeder {
namespace {

class StandInRun : public StandInFolder, public ::testing::WithParamInterface<const char*> {
 protected:
  StandInRun() {
    registerStandIn(registry);
    // The folder is asked for when the sequence calls this, not when the fixture is built.
    facts.programFolder = [this] { return utf8(folder.path()); };
  }

  // With a comma the name is "Druckfeder DIN 2098-2,5x25x50.par", with a point "Druckfeder DIN
  // 2098-2.5x25x50.par".
  std::filesystem::path resultFile() const {
    const std::string separator = GetParam();
    return folder.path() / utf8Path("Druckfeder DIN 2098-2" + separator + "5x25x50.par");
  }

  void run() {
    AutomationReferences references;
    runAutomationSequence(registry, dimensions, facts, references);
  }

  ServerRegistry registry;
  PlatformFacts facts{
      .numberFormat = {.decimalSeparator = GetParam()}, .pathSeparator = "/", .programFolder = {}};
  // A copy for each test, because a run changes the coil count in it from 8.5 to 8.0.
  SpringDimensions dimensions = sampleSpring;
};

TEST_P(StandInRun, WritesTheResultUnderItsNameAndLeavesTheTemplateAlone) {
  run();

  EXPECT_EQ(contentOf(resultFile()), sampleSpringResult);
  EXPECT_EQ(contentOf(templateFile()), templateBytes);
  EXPECT_EQ(entries(),
            (std::set<std::string>{"Feder_parametrisch_univ.par", utf8(resultFile().filename())}));
}

TEST_P(StandInRun, TheValueWrittenBackIntoTheCoilCountChangesNothingThatFollows) {
  run();

  // The stand-in hands the template's previous count back through the reference; the saved
  // part and its name still carry what was sent.
  EXPECT_EQ(dimensions.n, 8.0);
  EXPECT_EQ(contentOf(resultFile()), sampleSpringResult);
}

TEST_P(StandInRun, ReplacesAnExistingResultWhole) {
  // The old file is far longer than the new one, so writing over it without truncating would leave
  // a tail of x.
  write(resultFile(), std::string(4096, 'x'));

  run();

  EXPECT_EQ(contentOf(resultFile()), sampleSpringResult);
  EXPECT_EQ(entries().size(), 2U);
}

#if defined(__unix__)
// A file-size limit makes every write past it fail with EFBIG, for root as well: the nearest a
// test comes to a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit is lowered, since a process may raise that again without privileges.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int);
};

TEST_P(StandInRun, AWriteThatFailsLeavesTheExistingResultAsItWasAndNoTemporaryFile) {
  const std::string existing = "an earlier result\n";
  // This text is 18 bytes long, so it must be written before the limit of 16 applies. The result's
  // first line alone is 18 bytes as well, so the run cannot save it.
  write(resultFile(), existing);
  {
    const FileSizeLimit limit(16);
    EXPECT_THROW(run(), Failure);
  }

  EXPECT_EQ(contentOf(resultFile()), existing);
  EXPECT_EQ(contentOf(templateFile()), templateBytes);
  EXPECT_EQ(entries().size(), 2U);
}
#endif

// GoogleTest allows only letters, digits and underscores in these names, so the separators
// themselves cannot serve.
std::string separatorName(const ::testing::TestParamInfo<const char*>& separator) {
  return std::string_view(separator.param) == "," ? "Comma" : "Point";
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, StandInRun, ::testing::Values(",", "."), separatorName);

}  // namespace
}  // namespace druckfeder
