#pragma once

#include "cad/automation.hpp"
#include "spring/platform_facts.hpp"
#include "ui/progammfenster.hpp"
#include "ui/qt/main_window.hpp"
#include "ui/qt/qt_window_platform.hpp"

namespace druckfeder {

// The main window, its window state and its handlers, put together and wired.
class QtProgram {
 public:
  QtProgram(Automation& automation, PlatformFacts facts);

  MainWindow& window() { return window_; }

  // Form_Load, then the window shows.
  void start() { window_.loadAndShow(); }

 private:
  MainWindow window_;
  QtWindowPlatform platform_;
  Progammfenster fenster_;
};

}  // namespace druckfeder
