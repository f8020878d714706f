/*
 * Drives a native window with typed keys, posted clicks and a system command, then checks what the
 * user would meet: box texts, focus, the hint, the messages and the part file on disk. Input goes
 * to whichever box has the focus, so the tests start typing in the length box. Once a click or a
 * close has been handled, they read the recorded messages and the window's state.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "tests/support/files.hpp"
#include "tests/ui/win32/window_fixture.hpp"

namespace druckfeder::win32 {
namespace {

using layout::ControlId;

const std::wstring actionTitle = L"  Erstellung einer Druckfeder mit SolidEdge :";

class PressTest : public WindowTest {
 public:
  // Return after each value moves the focus to the next box, so the order of the list must match
  // the order of the boxes.
  void enter(std::wstring_view L, std::wstring_view D, std::wstring_view d, std::wstring_view n) {
    for (std::wstring_view value : {L, D, d, n}) {
      type(value);
      press(VK_RETURN);
    }
  }
};

TEST_F(PressTest, AWholePressWritesThePartAndEndsInTheSuccessMessage) {
  enter(L"20", L"10", L"2.5", L"5");
  click(ControlId::CmdErstellen);

  // Fatal on a wrong count, because the next line indexes the first message.
  ASSERT_EQ(messages->seen().size(), 1u);
  const SeenMessage& seen = messages->seen()[0];
  EXPECT_EQ(seen.text, L"... und schon fertig!");
  EXPECT_EQ(seen.title, actionTitle);
  EXPECT_EQ(seen.icon, SeenMessage::Icon::Information);
  EXPECT_EQ(seen.buttons, 1);
  // The snapshot tells whether the hint was visible while the message was up, which can no longer
  // be read from the window after the click.
  EXPECT_FALSE(seen.snapshot) << "the hint still showed";

  // The name is built as wire x mean diameter x length, so 20, 10 and 2.5 give 2,5x10x20, with the
  // decimal comma.
  const std::filesystem::path part = folder.path() / "Druckfeder DIN 2098-2,5x10x20.par";
  ASSERT_TRUE(std::filesystem::exists(part));
  const std::string content = contentOf(part);
  EXPECT_NE(content.find("Länge = 20 mm\n"), std::string::npos) << content;
  // The part takes a radius, so the entered diameter of 10 arrives as 5.
  EXPECT_NE(content.find("mittlerer_Radius = 5 mm\n"), std::string::npos) << content;
  EXPECT_EQ(text(InputBox::TextLänge), L"20");
  EXPECT_EQ(text(InputBox::TextDd), L"2,5");
  EXPECT_FALSE(hintShows());
}

TEST_F(PressTest, AFailingServerLeavesTheHintUpDuringTheFailureMessageThenResets) {
  std::filesystem::remove(folder.path() / "Feder_parametrisch_univ.par");
  enter(L"20", L"10", L"2.5", L"5");
  click(ControlId::CmdErstellen);

  ASSERT_EQ(messages->seen().size(), 1u);
  EXPECT_EQ(messages->seen()[0].text, L"Falsche Daten:  Neueingabe erforderlich!");
  EXPECT_TRUE(messages->seen()[0].snapshot) << "the hint was hidden";
  EXPECT_FALSE(hintShows());
  EXPECT_EQ(text(InputBox::TextLänge), L"");
  EXPECT_EQ(GetFocus(), box(InputBox::TextLänge));
}

TEST_F(PressTest, NeuEmptiesTheBoxesAndPutsTheFocusInTheLength) {
  enter(L"20", L"10", L"2.5", L"5");
  // With the focus on the button first, the final focus check can pass only if the click moved it.
  SetFocus(control(ControlId::CmdNeu));
  click(ControlId::CmdNeu);
  for (InputBox each :
       {InputBox::TextLänge, InputBox::TextMD, InputBox::TextDd, InputBox::TextFW}) {
    EXPECT_EQ(text(each), L"");
  }
  EXPECT_EQ(GetFocus(), box(InputBox::TextLänge));
  EXPECT_TRUE(messages->seen().empty());
}

TEST_F(PressTest, EndeEndsTheProgramAtOnceAndNoHandlerRunsAfter) {
  type(L"12");
  // Fetched before the click, since the window's handle is null afterwards.
  HWND length = box(InputBox::TextLänge);
  click(ControlId::Cmd_Ende);
  EXPECT_EQ(window->handle(), nullptr);
  EXPECT_FALSE(IsWindow(length));
  EXPECT_EQ(quitCode, 0);
  EXPECT_TRUE(messages->seen().empty());
}

TEST_F(PressTest, ClosingThroughTheFrameEndsTheProgramWithoutAQuestion) {
  type(L"-");
  SendMessageW(window->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  pump();
  EXPECT_EQ(window->handle(), nullptr);
  EXPECT_EQ(quitCode, 0);
  EXPECT_TRUE(messages->seen().empty());
}

TEST_F(PressTest, ClicksOnLabelsAndThePictureRunNothing) {
  type(L"3");
  for (ControlId passive : {ControlId::LabelFW, ControlId::Pb_Hinterg, ControlId::LblHinweis}) {
    HWND target = control(passive);
    // Posted rather than sent, so the clicks pass through the message queue that pump() empties.
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    pump();
  }
  EXPECT_EQ(text(InputBox::TextLänge), L"3");
  EXPECT_TRUE(messages->seen().empty());
}

}  // namespace
}  // namespace druckfeder::win32
