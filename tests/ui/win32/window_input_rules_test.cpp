#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/win32/window_fixture.hpp"

namespace druckfeder::win32 {
namespace {

using layout::ControlId;

TEST_F(WindowTest, APointTypedEntersAsACommaAndOtherCharactersPass) {
  type(L"2.5");
  EXPECT_EQ(text(InputBox::TextLänge), L"2,5");
  press(VK_RETURN);
  type(L"7,x-");
  EXPECT_EQ(text(InputBox::TextMD), L"7,x-");
  EXPECT_TRUE(messages->seen().empty());
}

TEST_F(WindowTest, EnterCyclesThroughTheFourBoxesAddingNothingAndPressingNothing) {
  type(L"1");
  const std::vector<InputBox> cycle{InputBox::TextMD, InputBox::TextDd, InputBox::TextFW,
                                    InputBox::TextLänge, InputBox::TextMD};
  for (InputBox next : cycle) {
    press(VK_RETURN);
    EXPECT_EQ(GetFocus(), box(next)) << static_cast<int>(next);
  }
  EXPECT_EQ(text(InputBox::TextLänge), L"1");
  EXPECT_EQ(text(InputBox::TextMD), L"");
  // "Erstellen" with empty boxes would have told of missing data.
  EXPECT_TRUE(messages->seen().empty());
}

TEST_F(WindowTest, EnterAndEscapePressNoButtonEvenWhenOneHasTheFocus) {
  type(L"5");
  for (ControlId button : {ControlId::CmdErstellen, ControlId::CmdNeu, ControlId::Cmd_Ende}) {
    SetFocus(control(button));
    press(VK_RETURN);
    press(VK_ESCAPE);
  }
  SetFocus(box(InputBox::TextLänge));
  press(VK_ESCAPE);
  EXPECT_NE(window->handle(), nullptr);
  EXPECT_EQ(text(InputBox::TextLänge), L"5");
  EXPECT_TRUE(messages->seen().empty());
  EXPECT_FALSE(quitCode.has_value());
}

TEST_F(WindowTest, TabFollowsTheTabIndexesPastTheLabelsAndTheSpaceBarPressesAButton) {
  const std::vector<HWND> order{box(InputBox::TextMD),      box(InputBox::TextDd),
                                box(InputBox::TextFW),      control(ControlId::Cmd_Ende),
                                control(ControlId::CmdNeu), control(ControlId::CmdErstellen),
                                box(InputBox::TextLänge)};
  for (HWND next : order) {
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), next);
  }
  // Space on the focused "Erstellen", the boxes all empty: the press runs and tells of it.
  SetFocus(control(ControlId::CmdErstellen));
  press(VK_SPACE);
  ASSERT_EQ(messages->seen().size(), 1u);
  EXPECT_EQ(messages->seen()[0].text, L"Es fehlen notwendige Daten...");
  EXPECT_EQ(GetFocus(), box(InputBox::TextLänge));
}

TEST_F(WindowTest, APasteLongerThanAnEditsDefaultLimitStandsWhole) {
  std::wstring digits;
  while (digits.size() < 40000)
    digits += L"1234567890";
  for (InputBox each :
       {InputBox::TextLänge, InputBox::TextMD, InputBox::TextDd, InputBox::TextFW}) {
    // A paste replaces the selection, as this message does.
    SendMessageW(box(each), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(digits.c_str()));
    pump();
    // The lengths first: a cut text shows as its length, not as 40,000 characters.
    const std::wstring standing = text(each);
    EXPECT_EQ(standing.size(), digits.size()) << static_cast<int>(each);
    EXPECT_TRUE(standing == digits) << static_cast<int>(each);
  }
  EXPECT_TRUE(messages->seen().empty());
}

struct ChangeCase {
  const char* name;
  const wchar_t* typed;
  const wchar_t* remains;
  bool refused;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const ChangeCase& entry, std::ostream* out) {
  *out << entry.name;
}

class NegativeEntry : public WindowTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(NegativeEntry, IsRefusedOnceWithACriticalBoxTitledTitelAndTheBoxEmptied) {
  const ChangeCase& entry = GetParam();
  press(VK_RETURN);  // into TextMD, so that the change is not bound to the first box
  type(entry.typed);
  EXPECT_EQ(text(InputBox::TextMD), entry.remains);
  if (!entry.refused) {
    EXPECT_TRUE(messages->seen().empty());
    return;
  }
  ASSERT_EQ(messages->seen().size(), 1u);
  const SeenMessage& seen = messages->seen()[0];
  EXPECT_EQ(seen.text, L"Positiven Wert eingeben!");
  EXPECT_EQ(seen.title, L"Tessmark");
  EXPECT_EQ(seen.icon, SeenMessage::Icon::Critical);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_EQ(GetFocus(), box(InputBox::TextMD));
}

// A comma reads as a decimal point too, so a point typed after "-" or "-0" makes the entry
// negative.
INSTANTIATE_TEST_SUITE_P(
    Typed, NegativeEntry,
    ::testing::Values(ChangeCase{"MinusFive", L"-5", L"", true},
                      ChangeCase{"MinusZeroPointFive", L"-0.5", L"", true},
                      ChangeCase{"MinusPointFive", L"-.5", L"", true},
                      ChangeCase{"MinusZero", L"-0", L"-0", false},
                      ChangeCase{"LoneMinus", L"-", L"-", false},
                      ChangeCase{"NumberThenLetters", L"7abc", L"7abc", false}),
    [](const ::testing::TestParamInfo<ChangeCase>& row) { return std::string(row.param.name); });

TEST_F(WindowTest, TheRefusalTakesItsTitleFromTitelAsItStandsThen) {
  window->logic().Titel = "Anderer Titel";
  type(L"-2");
  ASSERT_EQ(messages->seen().size(), 1u);
  EXPECT_EQ(messages->seen()[0].title, L"Anderer Titel");
  EXPECT_EQ(text(InputBox::TextLänge), L"");
}

}  // namespace
}  // namespace druckfeder::win32
