#pragma once

#include <cstdint>
#include <string>

#include "cad/automation.hpp"
#include "spring/input_box.hpp"
#include "spring/platform_facts.hpp"
#include "ui/window_platform.hpp"

namespace druckfeder {

// The main window's logic: its member Titel and the handlers of its events. It holds no spring
// dimensions and no automation reference between events.
//
// Every handler but CmdErstellen_Click may pass a platform failure (Failure) on to the view;
// CmdErstellen_Click never throws. The view guards every call it makes.
class Progammfenster {
 public:
  Progammfenster(WindowPlatform& platform, Automation& automation, PlatformFacts facts);

  std::string Titel;

  void Cmd_Ende_Click();
  void CmdErstellen_Click();
  void CmdNeu_Click();
  void Form_Load();
  void TextLänge_Change();
  void TextLänge_KeyPress(std::int16_t& KeyAscii);
  void TextMD_Change();
  void TextMD_KeyPress(std::int16_t& KeyAscii);
  void TextDd_Change();
  void TextDd_KeyPress(std::int16_t& KeyAscii);
  void TextFW_Change();
  void TextFW_KeyPress(std::int16_t& KeyAscii);

  // The change and typing handler of one box, for a view that dispatches by box.
  void change(InputBox box);
  void keyPress(InputBox box, std::int16_t& KeyAscii);

 private:
  WindowPlatform& platform_;
  Automation& automation_;
  PlatformFacts facts_;
};

}  // namespace druckfeder
