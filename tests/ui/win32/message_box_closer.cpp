/*
 * Dismisses the message boxes of the current thread from a timer callback, because the code that
 * opened a box is held in the box's modal loop until it closes. Each tick lists the thread's
 * visible dialogs, records the new ones together with the snapshot, and posts OK to them. The
 * callback finds its object through one shared pointer, so only one closer may live at a time.
 * Handles already answered are remembered until their windows are gone, which keeps a box from
 * being recorded twice.
 */
#include "tests/ui/win32/message_box_closer.hpp"

#include <algorithm>
#include <utility>

namespace druckfeder::win32 {

namespace {

MessageBoxCloser* active = nullptr;

// The extra character leaves room for the terminator, and the returned count excludes it: "OK"
// gets a buffer of 3 and is cut back to 2.
std::wstring textOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

SeenMessage read(HWND dialog) {
  SeenMessage seen;
  seen.title = textOf(dialog);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring kind = classOf(child);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
      ++seen.buttons;
    } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
      // The static type is a number in the masked low bits, not a flag, so it is compared whole.
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        // System icons loaded with a null instance are shared, so equal handles mean the same
        // icon.
        seen.icon = icon == LoadIconW(nullptr, IDI_INFORMATION) ? SeenMessage::Icon::Information
                    : icon == LoadIconW(nullptr, IDI_ERROR)     ? SeenMessage::Icon::Critical
                                                                : SeenMessage::Icon::Other;
      } else if (GetWindowTextLengthW(child) > 0) {
        seen.text = textOf(child);
      }
    }
  }
  return seen;
}

BOOL CALLBACK collectDialog(HWND window, LPARAM found) {
  if (classOf(window) == L"#32770" && IsWindowVisible(window) != FALSE) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

}  // namespace

// With no window given, the system picks the timer's id, and the destructor needs that id to stop
// it.
MessageBoxCloser::MessageBoxCloser(std::function<bool()> snapshot)
    : snapshot_(std::move(snapshot)), timer_(SetTimer(nullptr, 0, 10, onTimer)) {
  active = this;
}

MessageBoxCloser::~MessageBoxCloser() {
  KillTimer(nullptr, timer_);
  active = nullptr;
}

void CALLBACK MessageBoxCloser::onTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (active != nullptr)
    active->closeOpenBoxes();
}

void MessageBoxCloser::closeOpenBoxes() {
  std::vector<HWND> open;
  EnumThreadWindows(GetCurrentThreadId(), collectDialog, reinterpret_cast<LPARAM>(&open));
  for (HWND dialog : open) {
    // A pressed box may stay visible until its loop runs again.
    if (std::find(closing_.begin(), closing_.end(), dialog) != closing_.end())
      continue;
    SeenMessage seen = read(dialog);
    seen.snapshot = snapshot_();
    seen_.push_back(std::move(seen));
    closing_.push_back(dialog);
    // Posted rather than sent, so the box handles the press in its own loop after this callback
    // has returned.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  }
  // Windows may reuse a handle value, so a stale entry could make a later box be skipped.
  closing_.erase(std::remove_if(closing_.begin(), closing_.end(),
                                [](HWND dialog) { return IsWindow(dialog) == FALSE; }),
                 closing_.end());
}

}  // namespace druckfeder::win32
