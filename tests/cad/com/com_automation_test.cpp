#include "cad/com/com_automation.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cad/automation_sequence.hpp"
#include "spring/failure.hpp"

namespace druckfeder {
namespace {

using ::testing::HasSubstr;

std::filesystem::path executableFolder() {
  std::vector<wchar_t> path(32'768);
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::filesystem::path(std::wstring(path.data(), length)).parent_path();
}

std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path fromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Every test talks to "SolidEdge.Application" as the test prefix registers it: the stand-in,
// served out of process by druckfeder_standin_com_server.
class ComSeam : public ::testing::Test {
 protected:
  ComAutomation automation;
};

TEST_F(ComSeam, AnUnregisteredIdentifierFailsAtCreation) {
  EXPECT_THROW(automation.create("Druckfeder.NirgendsRegistriert"), Failure);
}

TEST_F(ComSeam, AMemberTheObjectDoesNotKnowFailsAndTheObjectStillAnswers) {
  const ObjectRef application = automation.create(cadProgrammaticId);

  EXPECT_THROW(application.invoke("Dokumente"), Failure);
  EXPECT_THROW(application.setProperty("Sichtbar", false), Failure);
  EXPECT_THROW(application.call("Beenden"), Failure);
  EXPECT_TRUE(application.invoke("Documents"));
  // A member of another object is unknown here as well.
  EXPECT_THROW(application.invoke("Open", std::array<Argument, 1>{std::string("x.par")}), Failure);
}

TEST_F(ComSeam, AReadThatReturnsNoObjectFails) {
  const ObjectRef application = automation.create(cadProgrammaticId);

  // Quit is a method with no value: reading it as an object fails in the seam itself.
  EXPECT_THROW(application.invoke("Quit"), Failure);
}

TEST_F(ComSeam, AnArgumentOfTheWrongKindIsRefusedByTheServer) {
  const ObjectRef application = automation.create(cadProgrammaticId);

  // Visible takes a VARIANT_BOOL; a text in its place is the server's to refuse.
  EXPECT_THROW(application.setProperty("Visible", std::string("false")), Failure);
  application.setProperty("Visible", false);
}

TEST_F(ComSeam, ADuplicateIsASecondReferenceReleasedOnItsOwn) {
  ObjectRef application = automation.create(cadProgrammaticId);
  ObjectRef second = application.duplicate();

  second.release();
  EXPECT_TRUE(application.invoke("Documents"));

  second = application.duplicate();
  application.release();
  EXPECT_TRUE(second.invoke("Documents"));
}

// A fresh program folder, with a name beyond ASCII so that every path crosses COM as UTF-16,
// holding a copy of the built template.
class ComRun : public ::testing::Test {
 protected:
  ComRun() {
    std::random_device entropy;
    folder = std::filesystem::temp_directory_path() /
             fromUtf8("druckfeder-com-\xC3\xA4-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(executableFolder() / "Feder_parametrisch_univ.par", templateFile());
    templateBytes = contentOf(templateFile());
    facts.numberFormat.decimalSeparator = ",";
    facts.pathSeparator = "\\";
    facts.programFolder = [this] { return utf8(folder); };
  }
  ~ComRun() override {
    references = AutomationReferences{};
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path templateFile() const { return folder / "Feder_parametrisch_univ.par"; }
  std::filesystem::path resultFile() const { return folder / "Druckfeder DIN 2098-2,5x25x50.par"; }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(utf8(entry.path().filename()));
    }
    return names;
  }

  void run() { runAutomationSequence(automation, dimensions, facts, references); }

  ComAutomation automation;
  PlatformFacts facts;
  SpringDimensions dimensions{.L = 50.0, .D = 25.0, .d = 2.5, .n = 8.5};
  AutomationReferences references;
  std::filesystem::path folder;
  std::string templateBytes;
};

const std::string expectedPart =
    "druckfeder-part 1\n"
    "L\xC3\xA4nge = 50 mm\n"
    "Drahtdurchmesser = 2.5 mm\n"
    "mittlerer_Radius = 12.5 mm\n"
    "Steigung_Haupt_Anzahl = 8.5\n"
    "end\n";

TEST_F(ComRun, TheSequenceWritesThePartFileThroughIDispatch) {
  run();

  EXPECT_EQ(contentOf(resultFile()), expectedPart);
  EXPECT_EQ(contentOf(templateFile()), templateBytes);
  EXPECT_EQ(entries(), (std::set<std::string>{"Feder_parametrisch_univ.par",
                                              "Druckfeder DIN 2098-2,5x25x50.par"}));
  EXPECT_TRUE(references.application);
  EXPECT_TRUE(references.document);
  EXPECT_TRUE(references.variableTable);
  EXPECT_FALSE(references.edit);
}

TEST_F(ComRun, TheCountWrittenBackArrivesInTheCallersVariableAndChangesNothing) {
  run();

  // The stand-in hands the template's previous count back through the reference, across the
  // process boundary; the saved part and its name carry what was sent.
  EXPECT_EQ(dimensions.n, 8.0);
  EXPECT_EQ(contentOf(resultFile()), expectedPart);
}

TEST_F(ComRun, EachRunCreatesTheApplicationAfresh) {
  run();
  std::filesystem::remove(resultFile());
  references = AutomationReferences{};
  dimensions.n = 8.5;

  // The first application has quit; a second run that joined it would fail.
  run();

  EXPECT_EQ(contentOf(resultFile()), expectedPart);
}

TEST_F(ComRun, ARefusedEditEndsTheSequenceThere) {
  // A template without the third variable: its Edit is refused.
  write(templateFile(),
        "druckfeder-part 1\n"
        "L\xC3\xA4nge = 40 mm\n"
        "Drahtdurchmesser = 2 mm\n"
        "Steigung_Haupt_Anzahl = 6\n"
        "end\n");

  try {
    run();
    FAIL() << "the refused Edit did not fail the sequence";
  } catch (const Failure& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("no such variable"));
  }

  EXPECT_EQ(entries(), std::set<std::string>{"Feder_parametrisch_univ.par"});
  EXPECT_TRUE(references.edit);
  // Neither Close nor Quit was sent: the document still saves, with the edits made before the
  // refusal and without the fourth, and the application still answers.
  const auto probe = folder / "probe.par";
  references.document.call("SaveAs", std::array<Argument, 1>{utf8(probe)});
  EXPECT_EQ(contentOf(probe),
            "druckfeder-part 1\n"
            "L\xC3\xA4nge = 50 mm\n"
            "Drahtdurchmesser = 2.5 mm\n"
            "Steigung_Haupt_Anzahl = 6\n"
            "end\n");
  EXPECT_EQ(dimensions.n, 8.5);
  EXPECT_TRUE(references.application.invoke("Documents"));
}

TEST_F(ComRun, AFailingSaveAsEndsTheSequenceThere) {
  // A folder in the result's place: the part file cannot be written.
  std::filesystem::create_directory(resultFile());

  EXPECT_THROW(run(), Failure);

  EXPECT_TRUE(std::filesystem::is_directory(resultFile()));
  EXPECT_EQ(entries(), (std::set<std::string>{"Feder_parametrisch_univ.par",
                                              "Druckfeder DIN 2098-2,5x25x50.par"}));
  EXPECT_FALSE(references.edit);
  // Neither Close nor Quit was sent: both still succeed now.
  references.document.call("Close");
  references.application.call("Quit");
}

}  // namespace
}  // namespace druckfeder
