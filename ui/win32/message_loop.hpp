#pragma once

#include <windows.h>

namespace druckfeder::win32 {

// Delivers one message taken from the queue: Tab and Shift+Tab move the focus through the
// window's tab stops, while Enter and Escape reach the focused control as typed keys, so that
// they press no button and Enter arrives at the box's typing handler.
void deliverMessage(HWND window, MSG& message);

// Runs until the window's thread is told to quit; gives the exit code it was told.
int runMessageLoop(HWND window);

}  // namespace druckfeder::win32
