/*
 * Runs the window on the test's own thread, where nothing is delivered unless the fixture pumps.
 * Input helpers post or send messages and then drain the queue, so a test can check the result as
 * soon as they return. Message boxes opened meanwhile run their own loop and are answered by the
 * closer's timer.
 */
#include "tests/ui/win32/window_fixture.hpp"

#include "cad/standin/standin_application.hpp"
#include "ui/win32/message_loop.hpp"
#include "ui/win32/windows_platform_facts.hpp"

namespace druckfeder::win32 {

namespace {

// Builds the lParam of a key message: repeat count 1, scan code from bit 16, and bits 30 and 31
// set on release. With scan code 0x0F a press gives 0x000F0001 and a release 0xC00F0001.
LPARAM keyData(UINT virtualKey, bool release) {
  const auto scanCode = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  return 1 | (scanCode << 16) | (release ? (LPARAM{3} << 30) : 0);
}

}  // namespace

WindowTest::WindowTest() {
  // The build places the template beside the executables, this test's among them.
  std::filesystem::copy_file(utf8Path(programFolder() + "\\Feder_parametrisch_univ.par"),
                             folder.path() / "Feder_parametrisch_univ.par");
  registerStandIn(registry);
  messages = std::make_unique<MessageBoxCloser>([this] { return hintShows(); });
  PlatformFacts facts{NumberFormat{","}, "\\", [where = utf8(folder.path())] { return where; }};
  window = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), registry, std::move(facts));
  window->show();
  pump();
}

// The window goes first and its leftover messages are drained while the closer still lives, so a
// box opened on the way out is still answered.
WindowTest::~WindowTest() {
  window.reset();
  pump();
  messages.reset();
}

void WindowTest::pump() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    // PeekMessageW hands over WM_QUIT like any other message. Its code is kept for the test and
    // draining goes on.
    if (message.message == WM_QUIT) {
      quitCode = static_cast<int>(message.wParam);
      continue;
    }
    deliverMessage(window != nullptr ? window->handle() : nullptr, message);
  }
}

void WindowTest::type(std::wstring_view characters) {
  // The focus is looked up again for each character, since handling the previous one may have
  // moved it.
  for (wchar_t character : characters) {
    PostMessageW(GetFocus(), WM_CHAR, character, 1);
    pump();
  }
}

void WindowTest::press(UINT virtualKey) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, virtualKey, keyData(virtualKey, false));
  PostMessageW(focus, WM_KEYUP, virtualKey, keyData(virtualKey, true));
  pump();
}

void WindowTest::click(layout::ControlId button) {
  SendMessageW(control(button), BM_CLICK, 0, 0);
  pump();
}

std::wstring WindowTest::text(InputBox which) const {
  HWND handle = box(which);
  std::wstring content(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  content.resize(static_cast<std::size_t>(
      GetWindowTextW(handle, content.data(), static_cast<int>(content.size()))));
  return content;
}

// The closer's snapshot can call this while the window is still being built or already destroyed,
// hence the null check.
bool WindowTest::hintShows() const {
  return window != nullptr && IsWindowVisible(control(layout::ControlId::LblHinweis)) != FALSE;
}

}  // namespace druckfeder::win32
