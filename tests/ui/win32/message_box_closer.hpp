#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace druckfeder::win32 {

// What one message box showed, as read from the dialog before it was closed.
struct SeenMessage {
  std::wstring text;
  std::wstring title;
  enum class Icon { None, Information, Critical, Other } icon = Icon::None;
  int buttons = 0;
  // What the caller's snapshot found while the box was open (for instance the hint's visibility).
  bool snapshot = false;
};

// Finds each message box that this thread opens, writes down what it shows and presses its OK
// button. A timer on the thread does it, so it runs inside the box's own modal loop.
class MessageBoxCloser {
 public:
  explicit MessageBoxCloser(std::function<bool()> snapshot = [] { return false; });
  ~MessageBoxCloser();
  MessageBoxCloser(const MessageBoxCloser&) = delete;
  MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

  const std::vector<SeenMessage>& seen() const { return seen_; }
  void clear() { seen_.clear(); }

 private:
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
  void closeOpenBoxes();

  std::function<bool()> snapshot_;
  std::vector<SeenMessage> seen_;
  std::vector<HWND> closing_;
  UINT_PTR timer_;
};

}  // namespace druckfeder::win32
