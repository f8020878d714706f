#include "ui/win32/message_loop.hpp"

namespace druckfeder::win32 {

namespace {

// The dialog manager would turn these into a press of the default or the cancel button.
bool isEnterOrEscape(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return message.wParam == VK_RETURN || message.wParam == VK_ESCAPE;
    default:
      return false;
  }
}

}  // namespace

void deliverMessage(HWND window, MSG& message) {
  if (!isEnterOrEscape(message) && IsWindow(window) != FALSE &&
      IsDialogMessageW(window, &message) != FALSE) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int runMessageLoop(HWND window) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0)
    deliverMessage(window, message);
  return static_cast<int>(message.wParam);
}

}  // namespace druckfeder::win32
