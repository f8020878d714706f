/*
 * Carries out the handlers' window requests on a Qt main window held by reference, which must
 * outlive this object; QtProgram ensures that by declaring the window before the platform.
 */
#pragma once

#include "ui/window_platform.hpp"

namespace druckfeder {

class MainWindow;

// The window state over the Qt view.
class QtWindowPlatform : public WindowPlatform {
 public:
  explicit QtWindowPlatform(MainWindow& window) : window_(window) {}

  std::string readBoxText(InputBox box) override;
  void setBoxText(InputBox box, std::string_view text) override;
  void showHint() override;
  void hideHint() override;
  void focusBox(InputBox box) override;
  void showMessage(std::string_view text, MessageIcon icon, std::string_view title) override;
  void endProgram() override;

 private:
  MainWindow& window_;
};

}  // namespace druckfeder
