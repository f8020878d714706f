#pragma once

#include <string>
#include <string_view>

#include "spring/input_box.hpp"

namespace druckfeder {

// The icons of a message box, with the platform's style values.
enum class MessageIcon { Information = 64, Critical = 16 };

// What the window's handlers may do to the window. Each operation completes or throws Failure.
class WindowPlatform {
 public:
  virtual ~WindowPlatform() = default;

  virtual std::string readBoxText(InputBox box) = 0;
  // Runs the box's change handler inside the call when the text changes.
  virtual void setBoxText(InputBox box, std::string_view text) = 0;
  virtual void showHint() = 0;
  virtual void hideHint() = 0;
  virtual void focusBox(InputBox box) = 0;
  // A modal box with one OK button; returns when the user has closed it.
  virtual void showMessage(std::string_view text, MessageIcon icon, std::string_view title) = 0;
  // Ends the program at once; no handler runs after it.
  virtual void endProgram() = 0;
};

}  // namespace druckfeder
