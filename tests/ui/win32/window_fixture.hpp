#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cad/server_registry.hpp"
#include "spring/input_box.hpp"
#include "tests/support/files.hpp"
#include "tests/ui/win32/message_box_closer.hpp"
#include "ui/win32/main_window.hpp"
#include "ui/window_layout.hpp"

namespace druckfeder::win32 {

// The real window, shown on this thread, with the stand-in answering "SolidEdge.Application"
// in-process and a fresh program folder that holds a copy of the template. Keys are posted to
// the focused control and delivered through the program's own message handling; message boxes
// are read and closed as they open.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Delivers every message waiting on the thread.
  void pump();
  // A character typed into the focused control.
  void type(std::wstring_view characters);
  // A key pressed and released on the focused control.
  void press(UINT virtualKey);
  void click(layout::ControlId button);

  HWND control(layout::ControlId id) const { return window->control(id); }
  HWND box(InputBox which) const { return window->box(which); }
  std::wstring text(InputBox which) const;
  bool hintShows() const;

  TemporaryFolder folder{"druckfeder-window-"};
  ServerRegistry registry;
  std::unique_ptr<MessageBoxCloser> messages;
  std::unique_ptr<MainWindow> window;
  // The exit code of a quit request that reached the thread.
  std::optional<int> quitCode;
};

}  // namespace druckfeder::win32
