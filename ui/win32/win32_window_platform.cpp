/*
 * Carries out the window operations on real Win32 controls, converting text between UTF-8 and
 * UTF-16 on the way. Reading, filling and focusing a box all start in boxWindow, which turns the
 * InputBox into a live handle or throws.
 */
#include "ui/win32/win32_window_platform.hpp"

#include <cstddef>
#include <utility>

#include "cad/com/wide_text.hpp"
#include "spring/failure.hpp"

namespace druckfeder::win32 {

Win32WindowPlatform::Win32WindowPlatform(HWND window, std::array<HWND, 4> boxes, HWND hint,
                                         std::function<void()> endProgram)
    : window_(window), boxes_(boxes), hint_(hint), endProgram_(std::move(endProgram)) {}

HWND Win32WindowPlatform::boxWindow(InputBox box) const {
  // The enum value is the array index, so the handles must keep InputBox order; at() throws for a
  // value past the fourth.
  HWND handle = boxes_.at(static_cast<std::size_t>(box));
  if (IsWindow(handle) == FALSE)
    throw Failure("the input box is gone");
  return handle;
}

std::string Win32WindowPlatform::readBoxText(InputBox box) {
  HWND handle = boxWindow(box);
  const int length = GetWindowTextLengthW(handle);
  // One extra character holds the terminator: "12345" needs six. The resize below drops it, and an
  // empty box gives an empty string.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(handle, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return utf8FromWide(text);
}

void Win32WindowPlatform::setBoxText(InputBox box, std::string_view text) {
  // The box reports the change to the window at once, so the change handler runs nested here.
  if (SetWindowTextW(boxWindow(box), wideFromUtf8(text).c_str()) == FALSE) {
    throw Failure("the input box refused its text");
  }
}

void Win32WindowPlatform::showHint() {
  // Shows the label without activating it, so typing stays where it was.
  ShowWindow(hint_, SW_SHOWNA);
}

void Win32WindowPlatform::hideHint() {
  ShowWindow(hint_, SW_HIDE);
}

void Win32WindowPlatform::focusBox(InputBox box) {
  HWND handle = boxWindow(box);
  // SetFocus also returns null when no window had the focus before; only an error code set after
  // this reset marks a failure.
  SetLastError(ERROR_SUCCESS);
  if (SetFocus(handle) == nullptr && GetLastError() != ERROR_SUCCESS) {
    throw Failure("the input box cannot take the focus");
  }
}

void Win32WindowPlatform::showMessage(std::string_view text, MessageIcon icon,
                                      std::string_view title) {
  const UINT style = MB_OK | static_cast<UINT>(icon);
  if (MessageBoxW(window_, wideFromUtf8(text).c_str(), wideFromUtf8(title).c_str(), style) == 0) {
    throw Failure("the message box could not be shown");
  }
}

void Win32WindowPlatform::endProgram() {
  endProgram_();
}

}  // namespace druckfeder::win32
