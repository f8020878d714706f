/*
 * Checks the two resets and the program's end against a fake platform that logs each operation and
 * can be told to fail at a chosen one. Tests first put the window into a used state with clean
 * logs, then call one handler and compare the logged lines, the texts, the focus and Titel. The
 * order of the lines matters as much as the end state, because a failure partway leaves exactly
 * the steps before it done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spring/failure.hpp"
#include "tests/ui/window_fixture.hpp"

namespace druckfeder {
namespace {

using Operation = FakeWindowPlatform::Operation;

class WindowResets : public WindowTest {
 protected:
  // A window in use: four values, the hint shown, the focus away from the first box and
  // Titel changed by other code.
  void fillWindow() {
    enter("20", "10", "2,5", "5");
    ui.showHint();
    ui.clickInto(InputBox::TextFW);
    window.Titel = "Anderer Titel";
    // Drops what the setup itself logged, so that the lines compared later begin with the handler
    // under test.
    clearLogs();
  }
};

TEST_F(WindowResets, FormLoadWritesTitelHidesTheHintAndEmptiesTheBoxesWithoutFocusOrMessage) {
  fillWindow();
  window.Form_Load();

  // Each emptied box passes its change rule (the read right after its set), silently.
  EXPECT_EQ(ui.lines(true),
            (std::vector<std::string>{"hide hint", "set TextLänge \"\"", "read TextLänge",
                                      "set TextDd \"\"", "read TextDd", "set TextFW \"\"",
                                      "read TextFW", "set TextMD \"\"", "read TextMD"}));
  EXPECT_EQ(window.Titel, "Tessmark");
  EXPECT_TRUE(ui.messages().empty());
  // Still where fillWindow put it: unlike CmdNeu_Click, this reset does not move the focus.
  EXPECT_EQ(ui.focus(), InputBox::TextFW);
}

TEST_F(WindowResets, CmdNeuHidesTheHintEmptiesTheBoxesAndFocusesTheFirstLeavingTitel) {
  fillWindow();
  window.CmdNeu_Click();

  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{"hide hint", "set TextLänge \"\"", "set TextDd \"\"",
                                      "set TextFW \"\"", "set TextMD \"\"", "focus TextLänge"}));
  EXPECT_EQ(window.Titel, "Anderer Titel");
  EXPECT_TRUE(ui.messages().empty());
  expectResetWindow();
}

TEST_F(WindowResets, OnAnEmptyWindowCmdNeuStillMovesTheFocus) {
  // The focus starts away from the first box, so its return there cannot be a leftover of the
  // starting state.
  ui.clickInto(InputBox::TextDd);
  window.CmdNeu_Click();
  expectResetWindow();
  EXPECT_TRUE(ui.messages().empty());
}

// One failure case: the reset to call, the platform operation that fails, and the state expected
// afterwards.
struct FailingStep {
  const char* name;
  void (Progammfenster::*reset)();
  Operation operation;
  // Counted from 1 among calls of the same operation, so SetBoxText with 2 fails at the second box
  // emptied.
  std::size_t occurrence;
  std::vector<std::string> lines;
  std::array<std::string, 4> textsAfter;  // in the order of allBoxes
  bool hintShownAfter;
  std::string titelAfter;
};

// The boxes are emptied in the order TextLänge, TextDd, TextFW, TextMD, which differs from
// allBoxes. A failure at the fourth set therefore leaves the mean diameter, the second entry of
// textsAfter, at 10 while the others are empty.
TEST_F(WindowResets, APlatformFailureStopsTheResetThereAndPassesOn) {
  const std::vector<FailingStep> cases{
      {"Form_Load at hiding the hint",
       &Progammfenster::Form_Load,
       Operation::HideHint,
       1,
       {"hide hint -> Failure"},
       {"20", "10", "2,5", "5"},
       true,
       "Tessmark"},
      {"Form_Load at its second box",
       &Progammfenster::Form_Load,
       Operation::SetBoxText,
       2,
       {"hide hint", "set TextLänge \"\"", "set TextDd \"\" -> Failure"},
       {"", "10", "2,5", "5"},
       false,
       "Tessmark"},
      {"CmdNeu_Click at its last box",
       &Progammfenster::CmdNeu_Click,
       Operation::SetBoxText,
       4,
       {"hide hint", "set TextLänge \"\"", "set TextDd \"\"", "set TextFW \"\"",
        "set TextMD \"\" -> Failure"},
       {"", "10", "", ""},
       false,
       "Anderer Titel"},
      {"CmdNeu_Click at the focus",
       &Progammfenster::CmdNeu_Click,
       Operation::FocusBox,
       1,
       {"hide hint", "set TextLänge \"\"", "set TextDd \"\"", "set TextFW \"\"", "set TextMD \"\"",
        "focus TextLänge -> Failure"},
       {"", "", "", ""},
       false,
       "Anderer Titel"},
  };
  for (const FailingStep& step : cases) {
    SCOPED_TRACE(step.name);
    // Refilled for each case, since the one before left the window partly reset. The failure is
    // armed only afterwards, so that it strikes in the reset and not in the setup.
    fillWindow();
    ui.failOn(step.operation, step.occurrence);

    // The inner parentheses are required, because a call binds tighter than the member pointer
    // operator.
    EXPECT_THROW((window.*step.reset)(), Failure);

    EXPECT_EQ(ui.lines(), step.lines);
    for (std::size_t i = 0; i < allBoxes.size(); ++i) {
      EXPECT_EQ(ui.text(allBoxes[i]), step.textsAfter[i]) << nameOf(allBoxes[i]);
    }
    EXPECT_EQ(ui.hintShown(), step.hintShownAfter);
    // Focusing is the last step of CmdNeu_Click, so no case gets as far as moving it.
    EXPECT_EQ(ui.focus(), InputBox::TextFW);
    // Form_Load writes Titel before its first platform call, so the new title stands even when
    // hiding the hint fails.
    EXPECT_EQ(window.Titel, step.titelAfter);
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(WindowResets, EndEndsTheProgramAtOnceAndTouchesNothingElse) {
  fillWindow();
  window.Cmd_Ende_Click();

  EXPECT_TRUE(ui.ended());
  // Reads are included here, so the single line shows that no box was even looked at.
  EXPECT_EQ(ui.lines(true), (std::vector<std::string>{"end program"}));
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(cad.log().empty());
}

}  // namespace
}  // namespace druckfeder
