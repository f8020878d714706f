/*
 * Checks the two rules of the input boxes: the change rule, which refuses a leading number below
 * zero with a message and empties the box, and the typing rule, which turns a point into a comma
 * and lets Enter move the focus. Some tests edit through the fake platform, which runs the
 * handlers as a user's edits would; others call a handler straight on the window. Results are read
 * from the texts, focus, messages and log that the fake has recorded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.hpp"

namespace druckfeder {
namespace {

class InputRules : public WindowTest {
 protected:
  void expectRefusalMessage(const FakeWindowPlatform::Message& message, const std::string& title) {
    EXPECT_EQ(message.text, "Positiven Wert eingeben!");
    EXPECT_EQ(message.icon, MessageIcon::Critical);
    EXPECT_EQ(message.title, title);
  }
};

// One thing the user does in a box.
struct UserStep {
  enum class Kind { Type, Paste, Erase };
  Kind kind;
  std::string text;
  // Where typing or pasting starts, empty for the end of the text. An Erase step keeps its start
  // here and is read without a check, so it needs a value, as erased() gives it.
  std::optional<std::size_t> caret;
  std::size_t count = 0;
};

UserStep typed(std::string keys, std::optional<std::size_t> caret = {}) {
  return {UserStep::Kind::Type, std::move(keys), caret};
}
UserStep pasted(std::string text, std::optional<std::size_t> caret = {}) {
  return {UserStep::Kind::Paste, std::move(text), caret};
}
UserStep erased(std::size_t from, std::size_t count) {
  return {UserStep::Kind::Erase, "", from, count};
}

struct ChangeRuleCase {
  const char* user;
  std::vector<UserStep> steps;
  std::string boxAfter;
  std::size_t messages;
};

// Typing runs the change handler after each key, so the rows show when a refusal falls: "-0.5"
// stands as "-", "-0" and "-0,", none of them below zero, and is refused with the last key. The
// text "x-5" does not begin with a number; deleting the x leaves "-5", which does.
TEST_F(InputRules, TheChangeRuleRefusesALeadingNumberBelowZeroWithOneMessage) {
  // The comma is a decimal point to the leading-number reading, so a typed "-0.5" (which
  // enters as "-0,5") and "-.5" are refused like "-5".
  const std::vector<ChangeRuleCase> cases{
      {"types - into an empty box", {typed("-")}, "-", 0},
      {"types -5", {typed("-5")}, "", 1},
      {"types -0", {typed("-0")}, "-0", 0},
      {"types -0 and a point", {typed("-0.")}, "-0,", 0},
      {"types -0, a point, 5", {typed("-0.5")}, "", 1},
      {"types - and a point", {typed("-.")}, "-,", 0},
      {"types -, a point, 5", {typed("-.5")}, "", 1},
      {"pastes -0.5 into an empty box", {pasted("-0.5")}, "", 1},
      {"pastes -0", {pasted("-0")}, "-0", 0},
      {"types 5, then - before it", {typed("5"), typed("-", 0)}, "", 1},
      {"types x-5", {typed("x-5")}, "x-5", 0},
      {"types x-5, then deletes the x", {typed("x-5"), erased(0, 1)}, "", 1},
      {"types abc", {typed("abc")}, "abc", 0},
      {"types 7abc", {typed("7abc")}, "7abc", 0},
      {"types 2.5", {typed("2.5")}, "2,5", 0},
      {"pastes -2 in front of 12", {typed("12"), pasted("-2", 0)}, "", 1},
      {"deletes all of the text", {typed("12"), erased(0, 2)}, "", 0},
      {"types 0", {typed("0")}, "0", 0},
  };
  std::size_t row = 0;
  for (const ChangeRuleCase& entry : cases) {
    SCOPED_TRACE(entry.user);
    // Every box has the rule: the rows take the four boxes in turn.
    const InputBox box = allBoxes[row++ % allBoxes.size()];
    // The rows share one window, so each starts from a reset, and clearLogs() then keeps the
    // reset's own entries out of the counts.
    window.CmdNeu_Click();
    // paste() and erase() leave the focus alone, so it is set here for the focus check at the end
    // of the row.
    ui.clickInto(box);
    clearLogs();

    for (const UserStep& step : entry.steps) {
      switch (step.kind) {
        case UserStep::Kind::Type:
          ui.type(box, step.text, step.caret);
          break;
        case UserStep::Kind::Paste:
          ui.paste(box, step.text, step.caret);
          break;
        case UserStep::Kind::Erase:
          ui.erase(box, *step.caret, step.count);
          break;
      }
    }

    EXPECT_EQ(ui.text(box), entry.boxAfter) << nameOf(box);
    ASSERT_EQ(ui.messages().size(), entry.messages);
    for (const FakeWindowPlatform::Message& message : ui.messages()) {
      expectRefusalMessage(message, "Tessmark");
    }
    for (const InputBox other : allBoxes) {
      if (other != box) {
        EXPECT_EQ(ui.text(other), "") << nameOf(other);
      }
    }
    EXPECT_EQ(ui.focus(), box);
  }
}

TEST_F(InputRules, TheBoxHoldsTheRefusedTextUntilTheMessageIsClosedThenOneNestedRunPasses) {
  ui.paste(InputBox::TextMD, "-212");

  // The second read belongs to the nested run: setting "" changes the text, the handler runs
  // again, finds nothing below zero and ends without a message.
  EXPECT_EQ(ui.lines(true),
            (std::vector<std::string>{"read TextMD", "message Positiven Wert eingeben!",
                                      "set TextMD \"\"", "read TextMD"}));
  ASSERT_EQ(ui.messages().size(), 1u);
  // The snapshot taken as the message opened still has the refused text, so the box is emptied
  // after the message.
  EXPECT_EQ(ui.messages()[0].texts[static_cast<std::size_t>(InputBox::TextMD)], "-212");
  EXPECT_EQ(ui.text(InputBox::TextMD), "");
}

// Titel changes between the refusals, so a title copied when the window was built would already
// fail the first check.
TEST_F(InputRules, TheMessageIsTitledWithTitelAsItStandsWhenTheMessageOpens) {
  window.Titel = "Anderer Titel";
  ui.type(InputBox::TextDd, "-5");
  window.Titel = "Noch einer";
  ui.paste(InputBox::TextFW, "-1");
  // A reset that leaves Titel alone changes nothing of it.
  window.CmdNeu_Click();
  ui.paste(InputBox::TextLänge, "-3");

  ASSERT_EQ(ui.messages().size(), 3u);
  expectRefusalMessage(ui.messages()[0], "Anderer Titel");
  expectRefusalMessage(ui.messages()[1], "Noch einer");
  expectRefusalMessage(ui.messages()[2], "Noch einer");
}

using ChangeHandler = void (Progammfenster::*)();
using KeyHandler = void (Progammfenster::*)(std::int16_t&);

struct BoxHandlers {
  InputBox box;
  ChangeHandler change;
  KeyHandler keyPress;
  InputBox enterGoesTo;
};

const std::vector<BoxHandlers> handlers{
    {InputBox::TextLänge, &Progammfenster::TextLänge_Change, &Progammfenster::TextLänge_KeyPress,
     InputBox::TextMD},
    {InputBox::TextMD, &Progammfenster::TextMD_Change, &Progammfenster::TextMD_KeyPress,
     InputBox::TextDd},
    {InputBox::TextDd, &Progammfenster::TextDd_Change, &Progammfenster::TextDd_KeyPress,
     InputBox::TextFW},
    {InputBox::TextFW, &Progammfenster::TextFW_Change, &Progammfenster::TextFW_KeyPress,
     InputBox::TextLänge},
};

// Each box holds a text that would be refused, put there by preset() without running a handler.
// The one that is emptied therefore shows which box the handler read and wrote; filling again for
// each entry restores the box emptied before.
TEST_F(InputRules, EachChangeHandlerActsOnItsOwnBoxOnly) {
  for (const BoxHandlers& entry : handlers) {
    SCOPED_TRACE(nameOf(entry.box));
    for (const InputBox box : allBoxes) {
      ui.preset(box, "-7");
    }
    clearLogs();

    (window.*entry.change)();

    EXPECT_EQ(ui.messages().size(), 1u);
    for (const InputBox box : allBoxes) {
      EXPECT_EQ(ui.text(box), box == entry.box ? "" : "-7") << nameOf(box);
    }
  }
}

TEST_F(InputRules, EnterMovesTheFocusToTheNextBoxOfTheCycleAndStaysEnter) {
  for (const BoxHandlers& entry : handlers) {
    SCOPED_TRACE(nameOf(entry.box));
    ui.clickInto(entry.box);
    clearLogs();
    std::int16_t KeyAscii = 13;

    (window.*entry.keyPress)(KeyAscii);

    EXPECT_EQ(KeyAscii, 13);
    EXPECT_EQ(ui.focus(), entry.enterGoesTo);
    EXPECT_EQ(ui.lines(true),
              (std::vector<std::string>{"focus " + std::string(nameOf(entry.enterGoesTo))}));
  }
}

TEST_F(InputRules, EnterWalksTheBoxesTopToBottomAndWrapsWithoutChangingAnyText) {
  enter("20", "", "2", "");
  std::vector<std::optional<InputBox>> visited;
  for (int press = 0; press < 4; ++press) {
    // type() sets the focus to the box it is given, so each press has to go to the box that has it
    // now.
    ui.type(*ui.focus(), "\r");
    visited.push_back(ui.focus());
  }

  EXPECT_EQ(visited, (std::vector<std::optional<InputBox>>{InputBox::TextMD, InputBox::TextDd,
                                                           InputBox::TextFW, InputBox::TextLänge}));
  EXPECT_EQ(ui.texts(), (std::array<std::string, 4>{"20", "", "2", ""}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(InputRules, APointBecomesACommaAndEveryOtherCodePassesUnchanged) {
  // 12 and 14 lie on either side of Enter, 45 and 47 on either side of the point, and -32768 and
  // 32767 are the ends of the type.
  const std::vector<std::int16_t> unchanged{'0',   '5',    '9', 'a', 'Z', '-', ',', ' ',
                                            'e',   0,      8,   10,  27,  127, 255, -1,
                                            32767, -32768, 12,  14,  45,  47};
  for (const BoxHandlers& entry : handlers) {
    SCOPED_TRACE(nameOf(entry.box));
    ui.clickInto(entry.box);
    clearLogs();

    std::int16_t point = 46;
    (window.*entry.keyPress)(point);
    EXPECT_EQ(point, 44);

    for (const std::int16_t code : unchanged) {
      std::int16_t KeyAscii = code;
      window.keyPress(entry.box, KeyAscii);
      EXPECT_EQ(KeyAscii, code);
    }
    // No code but Enter touches the window.
    EXPECT_TRUE(ui.lines(true).empty());
    EXPECT_EQ(ui.focus(), entry.box);
  }
}

// The decimal point is given when the window is built, hence a window of its own here. Typing
// still turns the point into a comma, while a paste does not go through the typing rule and keeps
// "8.5".
TEST(InputRulesUnderADecimalPoint, ATypedPointStillEntersAsACommaAndAPastedOneStays) {
  RecordingAutomation cad;
  FakeWindowPlatform ui;
  Progammfenster window(ui, cad, testFacts("."));
  ui.attach(window);
  window.Form_Load();

  ui.type(InputBox::TextDd, "2.5");
  ui.paste(InputBox::TextFW, "8.5");

  EXPECT_EQ(ui.text(InputBox::TextDd), "2,5");
  EXPECT_EQ(ui.text(InputBox::TextFW), "8.5");
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace druckfeder
