/*
 * Tests what one press of CmdErstellen_Click does to the window and the CAD server, from missing,
 * impossible or unusable texts to a created spring and to failures along the way. A test enters
 * texts, injects a failure if it needs one, presses, and compares the messages and a timeline in
 * which the lines of window and CAD server stand in one order. Expected timelines are put together
 * from shared pieces: the message, the lines of the reset, the CAD sequence and the releases.
 * Tables of parameters cover failures in the CAD sequence, in steps on the window, and in the
 * failure block itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.hpp"

namespace druckfeder {
namespace {

using Operation = FakeWindowPlatform::Operation;

// The texts are compared character for character, so the two blanks after the colon in the failure
// message count.
const std::string missingData = "Es fehlen notwendige Daten...";
const std::string impossible = "Erstellung nicht möglich. Daten überprüfen!";
const std::string failure = "Falsche Daten:  Neueingabe erforderlich!";
const std::string success = "... und schon fertig!";

// The timeline lines of a reset by Neu. Loading the form leaves the same six lines, so the tests
// tell the two apart by Titel: the load sets it to Tessmark, Neu leaves it as it was.
const std::vector<std::string> cmdNeu{"hide hint",       "set TextLänge \"\"", "set TextDd \"\"",
                                      "set TextFW \"\"", "set TextMD \"\"",    "focus TextLänge"};

// Puts the parts one after another, so that an expected timeline can mix literal lines with the
// shared lists. An empty part adds nothing, as with the releases of a press that held no object.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// The whole of a press with the texts 20, 10, 2,5 and 5, as the CAD server sees it.
const std::vector<std::string> sequenceToQuit{
    "create SolidEdge.Application",
    "application.Documents -> documents",
    "application.Visible=false",
    "documents.Open(\"/prog/Feder_parametrisch_univ.par\") -> document",
    "release documents",
    "document.Variables -> variables",
    "variables.duplicate -> variables#2",
    "variables#2.Edit(\"Länge\", \"20mm\")",
    "variables#2.Edit(\"Drahtdurchmesser\", \"2,5mm\")",
    "variables#2.Edit(\"mittlerer_Radius\", \"5mm\")",
    "variables#2.Edit(\"Steigung_Haupt_Anzahl\", &5)",
    "release variables#2",
    "document.SaveAs(\"/prog/Druckfeder DIN 2098-2,5x10x20.par\")",
    "document.Close()",
    "application.Quit()",
};

class CreateAction : public WindowTest {
 protected:
  CreateAction() {
    // Titel as other code left it, and the focus away from the first box, to see which path
    // changes them.
    window.Titel = "Anderer Titel";
    // A reset would move the focus to TextLänge, so finding it still in TextFW proves that no
    // reset got through.
    ui.clickInto(InputBox::TextFW);
  }

  void enterFeasible() { enter("20", "10", "2,5", "5"); }

  // No exception may leave the click handler, whatever was injected. The expectation does not end
  // the test, so the checks after a press still run.
  void press() { EXPECT_NO_THROW(window.CmdErstellen_Click()); }

  // The texts of the messages shown, each checked for the action's icon and title.
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const FakeWindowPlatform::Message& message : ui.messages()) {
      // The checks here run for whichever messages a test reads, so the tests themselves compare
      // texts alone. A message whose display was made to fail is not among them.
      EXPECT_EQ(message.icon, MessageIcon::Information) << message.text;
      EXPECT_EQ(message.title, "  Erstellung einer Druckfeder mit SolidEdge :") << message.text;
      texts.push_back(message.text);
    }
    return texts;
  }

  // The timeline from the line `from` on.
  std::vector<std::string> timelineFrom(const std::string& from) const {
    const std::vector<std::string> all = timeline();
    // Starts at the first match. If the line is missing, the expectation reports it and the result
    // is an empty list, so the caller's comparison fails as well instead of reading past the end.
    const auto start = std::find(all.begin(), all.end(), from);
    EXPECT_NE(start, all.end()) << from;
    return {start, all.end()};
  }
};

TEST_F(CreateAction, MissingDataReportsOnceReloadsTheWindowAndFocusesTheFirstBox) {
  // One empty box is enough to count as missing data; the second entry leaves all four empty.
  const std::vector<std::vector<std::string>> entries{{"20", "", "2,5", "5"}, {"", "", "", ""}};
  for (const auto& texts : entries) {
    SCOPED_TRACE(texts[0] + "/" + texts[1]);
    enter(texts[0], texts[1], texts[2], texts[3]);
    // The pass before has set Titel and moved the focus, so both are put back to values that the
    // reload must change.
    window.Titel = "Anderer Titel";
    ui.clickInto(InputBox::TextFW);

    press();

    EXPECT_EQ(messageTexts(), std::vector<std::string>{missingData});
    // The message comes before the reload, and there is neither a hint shown nor a line from the
    // CAD server.
    EXPECT_EQ(timeline(),
              (std::vector<std::string>{"message " + missingData, "hide hint", "set TextLänge \"\"",
                                        "set TextDd \"\"", "set TextFW \"\"", "set TextMD \"\"",
                                        "focus TextLänge"}));
    // Shows that the form was loaded again; a reset by Neu would have kept the other title.
    EXPECT_EQ(window.Titel, "Tessmark");
    expectResetWindow();
  }
}

TEST_F(CreateAction, AnImpossibleSpringIsReportedAndTheWindowResetByNeu) {
  enter("100", "10", "10", "5");
  press();

  EXPECT_EQ(messageTexts(), std::vector<std::string>{impossible});
  // The spring is rejected before the hint is shown and before the CAD server is created, so the
  // message and the reset are the whole timeline.
  EXPECT_EQ(timeline(), joined({{"message " + impossible}, cmdNeu}));
  EXPECT_EQ(window.Titel, "Anderer Titel");
  expectResetWindow();
}

TEST_F(CreateAction, TextsThatFailTheCheckEndInTheFailureMessageWithoutTheHintOrTheCad) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    // Makes reading a box fail. The texts of that case are the feasible ones, so the failure
    // message can come from the read alone.
    bool boxUnreadable;
  };
  // Blanks are not an empty box: they pass the test for missing data and fail later, as letters
  // do. The third case must end in the failure message, not in the one for an impossible spring.
  const std::vector<Case> cases{
      {"letters", {"20", "10", "abc", "5"}, false},
      {"blanks only", {"20", "10", "2", "   "}, false},
      {"a zero denominator rather than an impossible spring", {"3", "10", "2", "5"}, false},
      {"a box that cannot be read", {"20", "10", "2,5", "5"}, true},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    enter(entry.texts[0], entry.texts[1], entry.texts[2], entry.texts[3]);
    if (entry.boxUnreadable) {
      ui.failOn(Operation::ReadBoxText);
    }

    press();

    EXPECT_EQ(messageTexts(), std::vector<std::string>{failure});
    EXPECT_EQ(timeline(), joined({{"message " + failure}, cmdNeu}));
    // The state of the hint at the moment the message appeared, not after the press; the reset
    // hides it in either case.
    EXPECT_FALSE(ui.messages()[0].hintShown);
    EXPECT_EQ(window.Titel, "Anderer Titel");
    expectResetWindow();
  }
}

TEST_F(CreateAction, AFeasibleSpringIsCreatedAndReportedWithTheHintHiddenAndTheTextsKept) {
  enterFeasible();
  press();

  EXPECT_EQ(messageTexts(), std::vector<std::string>{success});
  // The edit reference is empty by then; the other three go after the message, in this order.
  EXPECT_EQ(timeline(), joined({{"show hint"},
                                sequenceToQuit,
                                {"hide hint", "message " + success},
                                {"release application", "release document", "release variables"}}));
  // The hint has to be gone before the success message appears, not merely by the end of the
  // press.
  EXPECT_FALSE(ui.messages()[0].hintShown);
  EXPECT_EQ(ui.texts(), (std::array<std::string, 4>{"20", "10", "2,5", "5"}));
  EXPECT_FALSE(ui.hintShown());
  // Success resets nothing: the focus stays where the user had it, as the texts and Titel do.
  EXPECT_EQ(ui.focus(), InputBox::TextFW);
  EXPECT_EQ(window.Titel, "Anderer Titel");
  EXPECT_TRUE(cad.alive().empty());

  // No box is read once the check is done.
  const std::vector<std::string> lines = ui.lines(true);
  // Looks from the showing of the hint to the end. If that line were not found, the range would be
  // empty and the check would pass, but the timeline compared above already demands it.
  const auto hint = std::find(lines.begin(), lines.end(), "show hint");
  EXPECT_TRUE(std::none_of(hint, lines.end(),
                           [](const std::string& line) { return line.starts_with("read "); }));
}

TEST_F(CreateAction, ASecondPressAfterSuccessRunsTheWholeSequenceAgainTowardsTheSameName) {
  enterFeasible();
  press();
  // Kept before the logs are cleared, as the comparison needs the first press in full.
  const std::vector<std::string> first = timeline();
  clearLogs();

  // The texts are still in the boxes, so nothing is entered again. The timelines can be equal down
  // to variables#2 because the second press creates new objects, whose handles are numbered
  // afresh.
  press();

  EXPECT_EQ(timeline(), first);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{success});
  EXPECT_EQ(ui.texts(), (std::array<std::string, 4>{"20", "10", "2,5", "5"}));
}

using Injection = std::function<void(RecordingAutomation&, FakeWindowPlatform&)>;

// What is still held when the press fails. Until Open has succeeded that is the documents object;
// afterwards the sequence has released it, and document and variables take its place.
const std::vector<std::string> releasesAfterOpen{"release application", "release documents"};
const std::vector<std::string> releasesAfterVariables{"release application", "release document",
                                                      "release variables"};

// A feasible press that fails on the way: after Show hint, in the sequence or after Quit.
struct LateFailure {
  // Becomes the end of the test's name, so it must be unique in its table and made of letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  Injection inject;
  // The failed step as logged, with its arguments and " -> Failure". The comparison starts at this
  // line, so it has to match exactly.
  std::string failedLine;
  std::vector<std::string> releases;
  // Whether SaveAs had gone through before the failure: true from the Close row on.
  bool saved;
};

// GoogleTest finds this overload by the type of the parameter and prints the name; without it a
// failing row would be shown as raw bytes.
void PrintTo(const LateFailure& row, std::ostream* out) {
  *out << row.name;
}

// CreateAction is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CreateActionFailingLate : public CreateAction,
                                public ::testing::WithParamInterface<LateFailure> {};

TEST_P(CreateActionFailingLate, ShowsTheFailureWithTheHintStillShownThenResetsThenReleases) {
  const LateFailure& entry = GetParam();
  enterFeasible();
  // Injected after the texts are entered, so that the failure is met by the press and not by the
  // preparation.
  entry.inject(cad, ui);

  press();

  EXPECT_EQ(messageTexts(), std::vector<std::string>{failure});
  // The failure block shows its message before it resets, and it is the reset that hides the hint.
  EXPECT_TRUE(ui.messages()[0].hintShown);
  // Nothing reaches the CAD server after the failed step but the releases, which follow the
  // reset; so no Close and no Quit.
  EXPECT_EQ(timelineFrom(entry.failedLine),
            joined({{entry.failedLine, "message " + failure}, cmdNeu, entry.releases}))
      << cad.logText();
  // The compared part of the timeline begins at the failed step and misses an earlier save, so the
  // whole CAD log is searched. A refused SaveAs starts the same way and is told apart by its
  // ending.
  const bool saved = std::ranges::any_of(cad.log(), [](const std::string& line) {
    return line.starts_with("document.SaveAs(") && !line.ends_with("-> Failure");
  });
  EXPECT_EQ(saved, entry.saved);
  EXPECT_TRUE(cad.alive().empty());
  EXPECT_EQ(window.Titel, "Anderer Titel");
  expectResetWindow();
}

// The rows follow the sequence from creation to the hiding of the hint. The second Edit is the one
// for Drahtdurchmesser; variables#2 is still held then, so its release is expected too, ahead of
// the other three. From SaveAs on the sequence has already released it.
INSTANTIATE_TEST_SUITE_P(
    , CreateActionFailingLate,
    ::testing::Values(
        LateFailure{"CreationFails",
                    [](RecordingAutomation& cad, FakeWindowPlatform&) {
                      // Nothing has been created at this point, so the row expects no release.
                      cad.failOn(std::string(RecordingAutomation::creation));
                    },
                    "create SolidEdge.Application -> Failure",
                    {},
                    false},
        LateFailure{"OpenRefused",
                    [](RecordingAutomation& cad, FakeWindowPlatform&) { cad.failOn("Open"); },
                    "documents.Open(\"/prog/Feder_parametrisch_univ.par\") -> Failure",
                    releasesAfterOpen, false},
        LateFailure{
            "SecondEditRefused",
            [](RecordingAutomation& cad, FakeWindowPlatform&) { cad.failOn("Edit", 2); },
            "variables#2.Edit(\"Drahtdurchmesser\", \"2,5mm\") -> Failure",
            {"release variables#2", "release application", "release document", "release variables"},
            false},
        LateFailure{"SaveAsRefused",
                    [](RecordingAutomation& cad, FakeWindowPlatform&) { cad.failOn("SaveAs"); },
                    "document.SaveAs(\"/prog/Druckfeder DIN 2098-2,5x10x20.par\") -> Failure",
                    releasesAfterVariables, false},
        LateFailure{"CloseFailsAfterTheSave",
                    [](RecordingAutomation& cad, FakeWindowPlatform&) { cad.failOn("Close"); },
                    "document.Close() -> Failure", releasesAfterVariables, true},
        LateFailure{"QuitFailsAfterTheSave",
                    [](RecordingAutomation& cad, FakeWindowPlatform&) { cad.failOn("Quit"); },
                    "application.Quit() -> Failure", releasesAfterVariables, true},
        LateFailure{"HidingTheHintFailsAfterQuit",
                    [](RecordingAutomation&, FakeWindowPlatform& ui) {
                      // Fails the first hiding alone: the reset in the failure block hides the
                      // hint again and must succeed for the window to end up reset.
                      ui.failOn(FakeWindowPlatform::Operation::HideHint);
                    },
                    "hide hint -> Failure", releasesAfterVariables, true}),
    [](const ::testing::TestParamInfo<LateFailure>& row) { return std::string(row.param.name); });

// A failure in a step on the window that the action covers: a message, a reset, the hint.
struct WindowStepFailure {
  const char* name;
  std::vector<std::string> texts;
  Injection inject;
  // The whole timeline of the press, not a part from some line on as in the table above.
  std::vector<std::string> timeline;
  // The messages that were really shown. One that failed stands in the timeline with " -> Failure"
  // but not here.
  std::vector<std::string> messages;
  // Tells whether the form load had begun: Tessmark if so, otherwise the title set by the fixture.
  std::string titelAfter;
};

void PrintTo(const WindowStepFailure& row, std::ostream* out) {
  *out << row.name;
}

class CreateActionFailingOnTheWindow : public CreateAction,
                                       public ::testing::WithParamInterface<WindowStepFailure> {};

TEST_P(CreateActionFailingOnTheWindow, EndsInTheFailureMessageAndNeu) {
  const WindowStepFailure& entry = GetParam();
  enter(entry.texts[0], entry.texts[1], entry.texts[2], entry.texts[3]);
  entry.inject(cad, ui);

  press();

  EXPECT_EQ(messageTexts(), entry.messages);
  EXPECT_EQ(timeline(), entry.timeline);
  EXPECT_EQ(window.Titel, entry.titelAfter);
  EXPECT_TRUE(cad.alive().empty());
  // Holds although a reset may have broken off halfway, because the failure block runs Neu from
  // its first step.
  expectResetWindow();
}

INSTANTIATE_TEST_SUITE_P(
    , CreateActionFailingOnTheWindow,
    ::testing::Values(
        WindowStepFailure{"FormLoadFailsOnMissingData",
                          {"20", "", "2,5", "5"},
                          [](RecordingAutomation&, FakeWindowPlatform& ui) {
                            // The 2nd box set in the press is TextDd, so the load stops after
                            // TextLänge. Titel is expected to be Tessmark even so, which means the
                            // load sets it before it reaches that box.
                            ui.failOn(FakeWindowPlatform::Operation::SetBoxText, 2);
                          },
                          joined({{"message " + missingData, "hide hint", "set TextLänge \"\"",
                                   "set TextDd \"\" -> Failure", "message " + failure},
                                  cmdNeu}),
                          {missingData, failure},
                          "Tessmark"},
        WindowStepFailure{"FocusFailsAfterFormLoad",
                          {"", "", "", ""},
                          [](RecordingAutomation&, FakeWindowPlatform& ui) {
                            // The focus is the last step of the load. The failure hits once, so
                            // the focus set by Neu in the failure block works.
                            ui.failOn(FakeWindowPlatform::Operation::FocusBox);
                          },
                          joined({{"message " + missingData, "hide hint", "set TextLänge \"\"",
                                   "set TextDd \"\"", "set TextFW \"\"", "set TextMD \"\"",
                                   "focus TextLänge -> Failure", "message " + failure},
                                  cmdNeu}),
                          {missingData, failure},
                          "Tessmark"},
        WindowStepFailure{
            "MissingDataMessageFails",
            {"", "10", "2", "5"},
            [](RecordingAutomation&, FakeWindowPlatform& ui) { ui.failOnMessage(missingData); },
            joined({{"message " + missingData + " -> Failure", "message " + failure}, cmdNeu}),
            {failure},
            "Anderer Titel"},
        WindowStepFailure{"NeuFailsAfterImpossible",
                          {"100", "10", "10", "5"},
                          [](RecordingAutomation&, FakeWindowPlatform& ui) {
                            // Here the first focus belongs to Neu itself. The failure block runs
                            // Neu a second time, so the lines of the reset appear twice with the
                            // failure message between them.
                            ui.failOn(FakeWindowPlatform::Operation::FocusBox);
                          },
                          joined({{"message " + impossible, "hide hint", "set TextLänge \"\"",
                                   "set TextDd \"\"", "set TextFW \"\"", "set TextMD \"\"",
                                   "focus TextLänge -> Failure", "message " + failure},
                                  cmdNeu}),
                          {impossible, failure},
                          "Anderer Titel"},
        WindowStepFailure{"ShowingTheHintFails",
                          {"20", "10", "2,5", "5"},
                          [](RecordingAutomation&, FakeWindowPlatform& ui) {
                            // The hint comes before the creation of the CAD server, so no CAD line
                            // and no release is expected.
                            ui.failOn(FakeWindowPlatform::Operation::ShowHint);
                          },
                          joined({{"show hint -> Failure", "message " + failure}, cmdNeu}),
                          {failure},
                          "Anderer Titel"},
        WindowStepFailure{
            "SuccessMessageFails",
            {"20", "10", "2,5", "5"},
            [](RecordingAutomation&, FakeWindowPlatform& ui) { ui.failOnMessage(success); },
            joined({{"show hint"},
                    sequenceToQuit,
                    {"hide hint", "message " + success + " -> Failure", "message " + failure},
                    cmdNeu,
                    releasesAfterVariables}),
            {failure},
            "Anderer Titel"}),
    [](const ::testing::TestParamInfo<WindowStepFailure>& row) {
      return std::string(row.param.name);
    });

// A failure in the failure block's own message or reset: the press ends there, quietly, and
// still releases what it holds.
struct FailureBlockFailure {
  const char* name;
  std::vector<std::string> texts;
  Injection inject;
  // The line from which the timeline is compared, up to its end.
  std::string from;
  std::vector<std::string> timelineFrom;
  // True where the failure block broke off before its reset reached the hint, so that the hint
  // shown for the CAD work stays.
  bool hintShownAfter;
};

void PrintTo(const FailureBlockFailure& row, std::ostream* out) {
  *out << row.name;
}

class CreateActionFailingInItsFailureBlock
    : public CreateAction,
      public ::testing::WithParamInterface<FailureBlockFailure> {};

TEST_P(CreateActionFailingInItsFailureBlock, EndsQuietlyAfterTheReleases) {
  const FailureBlockFailure& entry = GetParam();
  enter(entry.texts[0], entry.texts[1], entry.texts[2], entry.texts[3]);
  entry.inject(cad, ui);

  press();

  EXPECT_EQ(timelineFrom(entry.from), entry.timelineFrom);
  // The reset did not get through: the boxes keep the user's texts and the focus stays.
  EXPECT_EQ(ui.texts(), (std::array<std::string, 4>{entry.texts[0], entry.texts[1], entry.texts[2],
                                                    entry.texts[3]}));
  EXPECT_EQ(ui.hintShown(), entry.hintShownAfter);
  // The focus is the last step of a reset, so it is not reached when the message or a box fails
  // before it.
  EXPECT_EQ(ui.focus(), InputBox::TextFW);
  EXPECT_TRUE(cad.alive().empty());
}

INSTANTIATE_TEST_SUITE_P(
    , CreateActionFailingInItsFailureBlock,
    ::testing::Values(
        FailureBlockFailure{
            "ItsMessageAfterLetters",
            {"20", "10", "abc", "5"},
            [](RecordingAutomation&, FakeWindowPlatform& ui) { ui.failOnMessage(failure); },
            "message " + failure + " -> Failure",
            {"message " + failure + " -> Failure"},
            false},
        FailureBlockFailure{
            "ItsMessageAfterOpen",
            {"20", "10", "2,5", "5"},
            [](RecordingAutomation& cad, FakeWindowPlatform& ui) {
              // Two failures are needed: Open leads into the failure block, and then the block's
              // own message fails. The reset is skipped and the hint stays, yet application and
              // documents are still released.
              cad.failOn("Open");
              ui.failOnMessage(failure);
            },
            "show hint",
            {"show hint", "create SolidEdge.Application", "application.Documents -> documents",
             "application.Visible=false",
             "documents.Open(\"/prog/Feder_parametrisch_univ.par\") -> Failure",
             "message " + failure + " -> Failure", "release application", "release documents"},
            true},
        FailureBlockFailure{"ItsResetAfterOpen",
                            {"20", "10", "2,5", "5"},
                            [](RecordingAutomation& cad, FakeWindowPlatform& ui) {
                              cad.failOn("Open");
                              // No box is set on this path before the reset, so the first one set
                              // is TextLänge and it fails. The hint is hidden by then, but no text
                              // has been changed.
                              ui.failOn(FakeWindowPlatform::Operation::SetBoxText);
                            },
                            "documents.Open(\"/prog/Feder_parametrisch_univ.par\") -> Failure",
                            {"documents.Open(\"/prog/Feder_parametrisch_univ.par\") -> Failure",
                             "message " + failure, "hide hint", "set TextLänge \"\" -> Failure",
                             "release application", "release documents"},
                            false}),
    [](const ::testing::TestParamInfo<FailureBlockFailure>& row) {
      return std::string(row.param.name);
    });

}  // namespace
}  // namespace druckfeder
