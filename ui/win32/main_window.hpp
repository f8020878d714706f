#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "cad/automation.hpp"
#include "spring/input_box.hpp"
#include "spring/platform_facts.hpp"
#include "ui/progammfenster.hpp"
#include "ui/win32/designed_fonts.hpp"
#include "ui/win32/win32_window_platform.hpp"
#include "ui/window_layout.hpp"

namespace druckfeder::win32 {

// The main window on the Win32 API, laid out from the layout table and wired to the handlers
// of Progammfenster. Every call into the handlers is guarded, and no exception leaves a window
// procedure. Lives on the thread that runs its message loop.
class MainWindow {
 public:
  // Creates the window and its controls with their designed texts, then runs Form_Load; the
  // window stays hidden until show().
  MainWindow(HINSTANCE instance, Automation& automation, PlatformFacts facts);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window centred, in its normal state, with the focus in the first box.
  void show();

  // nullptr once the window is destroyed (by "Ende" or the frame's close).
  HWND handle() const { return window_; }
  HWND control(layout::ControlId id) const;
  HWND box(InputBox box) const;
  Progammfenster& logic() { return *logic_; }

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The window procedure's work; it may throw, windowProcedure catches.
  static LRESULT handleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR boxIndex, DWORD_PTR self);
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onBoxMessage(HWND handle, InputBox box, UINT message, WPARAM wParam, LPARAM lParam);
  void onCommand(WPARAM wParam, HWND from);
  void drawPicture(const DRAWITEMSTRUCT& item) const;
  void drawLabel(const DRAWITEMSTRUCT& item) const;
  const layout::Control& designedAs(HWND handle) const;
  void createControls(HINSTANCE instance);
  void endProgram();
  // Destroys the window, its controls and what it drew with; ends nothing.
  void takeDown();

  // Runs one handler unless the window is disconnected; swallows whatever it throws.
  template <typename Handler>
  void guarded(Handler&& handler);

  HWND window_ = nullptr;
  std::array<HWND, layout::controls.size()> controls_{};
  DesignedFonts fonts_;
  HBITMAP picture_ = nullptr;
  HBRUSH hintBrush_ = nullptr;
  // The control that had the focus when the window was last deactivated.
  HWND lastFocus_ = nullptr;
  // Handlers run only while connected: from Form_Load until the program ends.
  bool connected_ = false;
  // A button's handler is running; COM's modal loop during an out-of-process call must not
  // start a second one.
  bool pressing_ = false;
  bool quitOnDestroy_ = true;
  std::unique_ptr<Win32WindowPlatform> platform_;
  std::unique_ptr<Progammfenster> logic_;
};

}  // namespace druckfeder::win32
