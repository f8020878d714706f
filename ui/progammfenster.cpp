#include "ui/progammfenster.hpp"

#include <utility>

namespace druckfeder {

Progammfenster::Progammfenster(WindowPlatform& platform, Automation& automation,
                               PlatformFacts facts)
    : platform_(platform), automation_(automation), facts_(std::move(facts)) {}

void Progammfenster::Cmd_Ende_Click() {
  platform_.endProgram();
}

// Both resets empty the boxes in this order, which is not the tab order. Each step may fail;
// the reset then stops there and the failure goes to the caller.
void Progammfenster::Form_Load() {
  Titel = "Tessmark";
  platform_.hideHint();
  platform_.setBoxText(InputBox::TextLänge, "");
  platform_.setBoxText(InputBox::TextDd, "");
  platform_.setBoxText(InputBox::TextFW, "");
  platform_.setBoxText(InputBox::TextMD, "");
}

void Progammfenster::CmdNeu_Click() {
  platform_.hideHint();
  platform_.setBoxText(InputBox::TextLänge, "");
  platform_.setBoxText(InputBox::TextDd, "");
  platform_.setBoxText(InputBox::TextFW, "");
  platform_.setBoxText(InputBox::TextMD, "");
  platform_.focusBox(InputBox::TextLänge);
}

void Progammfenster::TextLänge_Change() {
  change(InputBox::TextLänge);
}
void Progammfenster::TextLänge_KeyPress(std::int16_t& KeyAscii) {
  keyPress(InputBox::TextLänge, KeyAscii);
}
void Progammfenster::TextMD_Change() {
  change(InputBox::TextMD);
}
void Progammfenster::TextMD_KeyPress(std::int16_t& KeyAscii) {
  keyPress(InputBox::TextMD, KeyAscii);
}
void Progammfenster::TextDd_Change() {
  change(InputBox::TextDd);
}
void Progammfenster::TextDd_KeyPress(std::int16_t& KeyAscii) {
  keyPress(InputBox::TextDd, KeyAscii);
}
void Progammfenster::TextFW_Change() {
  change(InputBox::TextFW);
}
void Progammfenster::TextFW_KeyPress(std::int16_t& KeyAscii) {
  keyPress(InputBox::TextFW, KeyAscii);
}

}  // namespace druckfeder
