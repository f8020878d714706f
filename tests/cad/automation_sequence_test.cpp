/*
 * Runs the automation sequence against a recording server and compares three things: the log of
 * operations, the objects still alive and the references left with the caller. The log of one
 * successful run is the yardstick throughout. A run that fails must have logged a prefix of it,
 * followed by the failed operation if that is one the server logs.
 */
#include "cad/automation_sequence.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "spring/failure.hpp"
#include "tests/support/recording_automation.hpp"

namespace druckfeder {
namespace {

using Lines = std::vector<std::string>;

// Every operation of a whole run, and the two releases that the sequence itself makes.
const Lines successLog = {
    "create SolidEdge.Application",
    "application.Documents -> documents",
    "application.Visible=false",
    "documents.Open(\"/p/Feder_parametrisch_univ.par\") -> document",
    "release documents",
    "document.Variables -> variables",
    "variables.duplicate -> variables#2",
    "variables#2.Edit(\"L\xC3\xA4nge\", \"50mm\")",
    "variables#2.Edit(\"Drahtdurchmesser\", \"2,5mm\")",
    "variables#2.Edit(\"mittlerer_Radius\", \"12,5mm\")",
    "variables#2.Edit(\"Steigung_Haupt_Anzahl\", &8.5)",
    "release variables#2",
    "document.SaveAs(\"/p/Druckfeder DIN 2098-2,5x25x50.par\")",
    "document.Close()",
    "application.Quit()",
};

class AutomationSequence : public ::testing::Test {
 protected:
  // The folder callback counts its calls and notes how long the log is at each, which places a
  // request that the server itself never sees. The count is raised before it is compared, so
  // folderFailsAt = 0 means that no call fails.
  AutomationSequence() {
    facts.programFolder = [this] {
      ++folderAsked;
      folderAskedAt.push_back(cad.log().size());
      if (folderAsked == folderFailsAt) {
        throw Failure("program folder unknown");
      }
      return std::string("/p");
    };
  }

  RecordingAutomation cad;
  SpringDimensions dimensions{.L = 50.0, .D = 25.0, .d = 2.5, .n = 8.5};
  // The decimal comma shows in the texts, such as "2,5mm", while the coil count is passed as a
  // number and logged as &8.5.
  PlatformFacts facts{
      .numberFormat = {.decimalSeparator = ","}, .pathSeparator = "/", .programFolder = {}};
  AutomationReferences references;
  int folderAsked = 0;
  int folderFailsAt = 0;
  // Log length at each request: 3 means that create, Documents and Visible had been logged, 12
  // that the release of variables#2 was the latest line.
  std::vector<std::size_t> folderAskedAt;
};

TEST_F(AutomationSequence, RunsTheThirteenStepsAndLeavesThreeReferencesToTheCaller) {
  runAutomationSequence(cad, dimensions, facts, references);

  EXPECT_EQ(cad.log(), successLog) << cad.logText();
  // "documents" and "variables#2" are missing because the sequence released them itself, right
  // after Open and after the fourth Edit.
  EXPECT_EQ(cad.alive(), (Lines{"application", "document", "variables"}));
  EXPECT_TRUE(references.application);
  EXPECT_TRUE(references.document);
  EXPECT_TRUE(references.variableTable);
  EXPECT_FALSE(references.edit);
  // The folder is asked anew right before Open and right before SaveAs.
  EXPECT_EQ(folderAskedAt, (std::vector<std::size_t>{3, 12}));
}

TEST_F(AutomationSequence, AValueWrittenBackIntoTheCoilCountChangesNothingThatFollows) {
  // The log can stay the same because n is used in the fourth Edit only, and the result's name is
  // formed from d, D and L.
  cad.writeBack(99.0);

  runAutomationSequence(cad, dimensions, facts, references);

  EXPECT_EQ(cad.log(), successLog) << cad.logText();
  EXPECT_EQ(dimensions.n, 99.0);  // the reference designated the caller's own variable
}

TEST_F(AutomationSequence, TwoRunsEachCreateTheApplicationAfresh) {
  runAutomationSequence(cad, dimensions, facts, references);
  // Dropped before the log is cleared, so that nothing logged by letting go of the first run's
  // objects is counted in the second.
  references = AutomationReferences{};
  cad.clearLog();
  runAutomationSequence(cad, dimensions, facts, references);

  EXPECT_EQ(cad.log(), successLog) << cad.logText();
}

// What is held during the edits, and what remains once the duplicate is released. "documents" is
// in neither, since it goes before Variables is read.
const Lines fourReferences = {"application", "document", "variables", "variables#2"};
const Lines threeReferences = {"application", "document", "variables"};

struct FailingStep {
  std::string member;  // told to fail; empty when the program folder fails instead
  // Counts calls of the same member, so "Edit" with 3 fails at the radius.
  std::size_t occurrence;
  int folderFailsAt;
  // Releases count as lines too: Variables has 5 before it, namely create, Documents, Visible,
  // Open and the release of documents.
  std::size_t stepsDone;   // lines of the success log made before the failure
  std::string failedLine;  // the operation that failed, as logged
  Lines alive;
};

// In the order of the run. Rows with an empty member let the first or second folder request fail,
// just before Open or SaveAs, and so share their line count with the row that follows.
const std::vector<FailingStep> failingSteps = {
    {"create", 1, 0, 0, "create SolidEdge.Application -> Failure", {}},
    {"Documents", 1, 0, 1, "application.Documents -> Failure", {"application"}},
    {"Visible", 1, 0, 2, "application.Visible=false -> Failure", {"application", "documents"}},
    {"", 0, 1, 3, "", {"application", "documents"}},
    {"Open",
     1,
     0,
     3,
     "documents.Open(\"/p/Feder_parametrisch_univ.par\") -> Failure",
     {"application", "documents"}},
    {"Variables", 1, 0, 5, "document.Variables -> Failure", {"application", "document"}},
    {"Edit", 1, 0, 7, "variables#2.Edit(\"L\xC3\xA4nge\", \"50mm\") -> Failure", fourReferences},
    {"Edit", 2, 0, 8, "variables#2.Edit(\"Drahtdurchmesser\", \"2,5mm\") -> Failure",
     fourReferences},
    {"Edit", 3, 0, 9, "variables#2.Edit(\"mittlerer_Radius\", \"12,5mm\") -> Failure",
     fourReferences},
    {"Edit", 4, 0, 10, "variables#2.Edit(\"Steigung_Haupt_Anzahl\", &8.5) -> Failure",
     fourReferences},
    {"", 0, 2, 12, "", threeReferences},
    {"SaveAs", 1, 0, 12, "document.SaveAs(\"/p/Druckfeder DIN 2098-2,5x25x50.par\") -> Failure",
     threeReferences},
    {"Close", 1, 0, 13, "document.Close() -> Failure", threeReferences},
    {"Quit", 1, 0, 14, "application.Quit() -> Failure", threeReferences},
};

TEST_F(AutomationSequence, AFailingStepEndsTheRunThereAndInvokesNothingFurther) {
  for (const FailingStep& step : failingSteps) {
    SCOPED_TRACE(
        step.failedLine.empty()
            ? std::string("program folder, call ").append(std::to_string(step.folderFailsAt))
            : step.failedLine);
    // Each row gets its own server, references and dimensions, so nothing carries over from the
    // row before. The references are declared after the server and are therefore destroyed before
    // it.
    RecordingAutomation server;
    AutomationReferences held;
    SpringDimensions given = dimensions;
    int asked = 0;
    PlatformFacts failingFacts = facts;
    // Replaces the fixture's callback, whose counter would run on from row to row.
    failingFacts.programFolder = [&] {
      if (++asked == step.folderFailsAt) {
        throw Failure("program folder unknown");
      }
      return std::string("/p");
    };
    if (!step.member.empty()) {
      server.failOn(step.member, step.occurrence);
    }

    EXPECT_THROW(runAutomationSequence(server, given, failingFacts, held), Failure);

    Lines expected(successLog.begin(),
                   successLog.begin() + static_cast<std::ptrdiff_t>(step.stepsDone));
    if (!step.failedLine.empty()) {
      expected.push_back(step.failedLine);
    }
    EXPECT_EQ(server.log(), expected) << server.logText();
    // Compared while held is still in scope: what the sequence had obtained before the exception
    // stays with the caller instead of being released on the way out.
    EXPECT_EQ(server.alive(), step.alive);
  }
}

}  // namespace
}  // namespace druckfeder
