#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "ui/window_platform.hpp"

namespace druckfeder::win32 {

// The window state over the window's own controls. Texts cross to the controls as UTF-16.
class Win32WindowPlatform final : public WindowPlatform {
 public:
  // `boxes` in the order of InputBox. `endProgram` ends the program; it is called once.
  Win32WindowPlatform(HWND window, std::array<HWND, 4> boxes, HWND hint,
                      std::function<void()> endProgram);

  std::string readBoxText(InputBox box) override;
  void setBoxText(InputBox box, std::string_view text) override;
  void showHint() override;
  void hideHint() override;
  void focusBox(InputBox box) override;
  void showMessage(std::string_view text, MessageIcon icon, std::string_view title) override;
  void endProgram() override;

 private:
  HWND boxWindow(InputBox box) const;

  HWND window_;
  std::array<HWND, 4> boxes_;
  HWND hint_;
  std::function<void()> endProgram_;
};

}  // namespace druckfeder::win32
