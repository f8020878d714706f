// The Windows composition root: the real "SolidEdge.Application" answers through COM, so
// nothing is registered here.
#include <objbase.h>
#include <windows.h>

#include <exception>

#include "cad/com/com_automation.hpp"
#include "cad/com/message_filter.hpp"
#include "ui/win32/main_window.hpp"
#include "ui/win32/message_loop.hpp"
#include "ui/win32/windows_platform_facts.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // The window's thread is the one apartment that every automation call is made from.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    return 1;
  int exitCode = 1;
  try {
    // Solid Edge turns calls away while it starts up or is busy; this has COM send them again.
    const druckfeder::BusyServerRetry busyServerRetry;
    druckfeder::ComAutomation automation;
    druckfeder::win32::MainWindow window(instance, automation,
                                         druckfeder::win32::windowsPlatformFacts());
    window.show();
    exitCode = druckfeder::win32::runMessageLoop(window.handle());
  } catch (const std::exception& failure) {
    OutputDebugStringA(failure.what());
  }
  CoUninitialize();
  return exitCode;
}
