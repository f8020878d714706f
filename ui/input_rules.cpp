#include <cstdint>
#include <string>

#include "spring/number_readings.hpp"
#include "ui/progammfenster.hpp"

namespace druckfeder {
namespace {

constexpr std::int16_t enterKey = 13;
constexpr std::int16_t pointKey = 46;
constexpr std::int16_t commaKey = 44;

// Enter walks the boxes top to bottom as they stand in the window, not in the tab order.
InputBox nextInFocusCycle(InputBox box) {
  switch (box) {
    case InputBox::TextLänge:
      return InputBox::TextMD;
    case InputBox::TextMD:
      return InputBox::TextDd;
    case InputBox::TextDd:
      return InputBox::TextFW;
    case InputBox::TextFW:
      break;
  }
  return InputBox::TextLänge;
}

}  // namespace

void Progammfenster::change(InputBox box) {
  const std::string text = platform_.readBoxText(box);
  // Strictly below zero: a minus zero passes, and so does a text without a leading number.
  if (!(readLeadingNumber(text) < 0.0)) {
    return;
  }
  // The title is whatever Titel holds as the box opens; the copy only outlives a write to
  // Titel while the box is open.
  const std::string title = Titel;
  platform_.showMessage("Positiven Wert eingeben!", MessageIcon::Critical, title);
  // Emptying the box runs this rule again, nested, on the empty text, which passes.
  platform_.setBoxText(box, "");
}

void Progammfenster::keyPress(InputBox box, std::int16_t& KeyAscii) {
  if (KeyAscii == enterKey) {
    // The code stays 13: a one-line box adds nothing for it.
    platform_.focusBox(nextInFocusCycle(box));
    return;
  }
  // Whatever the regional format, a typed point enters as a comma.
  if (KeyAscii == pointKey) {
    KeyAscii = commaKey;
  }
}

}  // namespace druckfeder
