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
  // Sends the keys and delivers what arrives until `reached` holds, a few seconds at most: the
  // injected input reaches the queue asynchronously.
  template <typename Condition>
  ::testing::AssertionResult keys(std::initializer_list<INPUT> inputs, Condition reached) {
    std::vector<INPUT> all(inputs);
    if (SendInput(static_cast<UINT>(all.size()), all.data(), sizeof(INPUT)) != all.size())
      return ::testing::AssertionFailure() << "the keys were not sent";
    const ULONGLONG deadline = GetTickCount64() + 5000;
    pump();
    while (!reached()) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline)
        return ::testing::AssertionFailure() << "the keys had no effect";
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
      pump();
    }
    return ::testing::AssertionSuccess();
  }
  static auto focusIn(HWND control) {
    return [control] { return GetFocus() == control; };
  }
  static INPUT key(WORD virtualKey, bool up = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
  }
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
  ASSERT_TRUE(keys({character(L'2'), character(L'2', true), character(L'.'), character(L'.', true),
                    character(L'5'), character(L'5', true), key(VK_RETURN), key(VK_RETURN, true)},
                   focusIn(box(InputBox::TextMD))));
  EXPECT_EQ(text(InputBox::TextLänge), L"2,5");
  const std::initializer_list<INPUT> backTab{key(VK_SHIFT), key(VK_TAB), key(VK_TAB, true),
                                             key(VK_SHIFT, true)};
  ASSERT_TRUE(keys(backTab, focusIn(box(InputBox::TextLänge))));
  ASSERT_TRUE(keys(backTab, focusIn(control(ControlId::CmdErstellen))));
  // Tab after Enter and Escape: once the focus has moved on, both keys have been handled.
  ASSERT_TRUE(keys({key(VK_RETURN), key(VK_RETURN, true), key(VK_ESCAPE), key(VK_ESCAPE, true),
                    key(VK_TAB), key(VK_TAB, true)},
                   focusIn(box(InputBox::TextLänge))));
  EXPECT_TRUE(messages->seen().empty());
  EXPECT_EQ(text(InputBox::TextLänge), L"2,5");
}

}  // namespace
}  // namespace druckfeder::win32
