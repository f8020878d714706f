/*
 * Checks typing, Enter, Shift+Tab and Escape with input injected through SendInput instead of
 * messages posted to a control. Injected keys go to whichever window is in the foreground, so the
 * test first requires that to be its own. Each batch is sent whole and then pumped for a while
 * before the focus and texts are checked.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <vector>

#include "tests/ui/win32/window_fixture.hpp"

namespace druckfeder::win32 {
namespace {

using layout::ControlId;

// Keys through the system's input queue, as a keyboard gives them: the thread's key state,
// the translation to characters and the dialog manager all take part.
class KeyboardTest : public WindowTest {
 protected:
  void keys(std::initializer_list<INPUT> inputs) {
    std::vector<INPUT> all(inputs);
    ASSERT_EQ(SendInput(static_cast<UINT>(all.size()), all.data(), sizeof(INPUT)), all.size());
    // The injected input reaches the queue asynchronously.
    for (int round = 0; round < 20; ++round) {
      // Twenty rounds of 5 ms give each batch at least about 100 ms to arrive and be handled.
      Sleep(5);
      pump();
    }
  }
  static INPUT key(WORD virtualKey, bool up = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
  }
  // The character travels in wScan with no virtual key, so the keyboard layout does not affect
  // which one arrives.
  static INPUT character(wchar_t typed, bool up = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = typed;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
  }
};

TEST_F(KeyboardTest, TypedPointEnterAndShiftTabWorkFromTheKeyboard) {
  ASSERT_EQ(GetForegroundWindow(), window->handle());
  keys({character(L'2'), character(L'2', true), character(L'.'), character(L'.', true),
        character(L'5'), character(L'5', true), key(VK_RETURN), key(VK_RETURN, true)});
  EXPECT_EQ(text(InputBox::TextLänge), L"2,5");
  EXPECT_EQ(GetFocus(), box(InputBox::TextMD));
  // Shift stays down around the whole Tab stroke, because the direction is taken from the key
  // state when Tab is handled.
  keys({key(VK_SHIFT), key(VK_TAB), key(VK_TAB, true), key(VK_SHIFT, true)});
  EXPECT_EQ(GetFocus(), box(InputBox::TextLänge));
  keys({key(VK_SHIFT), key(VK_TAB), key(VK_TAB, true), key(VK_SHIFT, true)});
  EXPECT_EQ(GetFocus(), control(ControlId::CmdErstellen));
  keys({key(VK_RETURN), key(VK_RETURN, true), key(VK_ESCAPE), key(VK_ESCAPE, true)});
  EXPECT_TRUE(messages->seen().empty());
  EXPECT_EQ(text(InputBox::TextLänge), L"2,5");
}

}  // namespace
}  // namespace druckfeder::win32
