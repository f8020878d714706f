#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "spring/input_box.hpp"

namespace druckfeder::layout {

// The main window as designed, in twips (15 twips make one pixel at 96 dpi). Every view reads
// this one table; none keeps a copy of its own.

inline constexpr std::string_view caption = "Quorvane: Druckfeder mit Solid Edge";
inline constexpr int clientWidth = 12075;
inline constexpr int clientHeight = 7710;
inline constexpr int twipsPerPixel = 15;

// A length in twips as whole pixels at 96 dpi, rounded to the nearest (no length falls halfway).
constexpr int pixels(int twips) {
  return (twips * 2 + twipsPerPixel) / (2 * twipsPerPixel);
}
static_assert(pixels(clientWidth) == 805 && pixels(clientHeight) == 514);
static_assert(pixels(10091) == 673 && pixels(599) == 40 && pixels(7673) == 512);

enum class ControlKind { TextBox, PictureBox, Label, Button };
enum class Alignment { Left, Centre };

struct Font {
  std::string_view face;
  double points;
  bool bold;
};

inline constexpr Font boxFont{"Arial", 20.25, true};
inline constexpr Font labelFont{"Arial", 14.25, false};
inline constexpr Font technicalFont{"ISOCPEUR", 18.0, false};
inline constexpr Font hintFont{"ISOCPEUR", 21.75, false};

enum class ControlId {
  TextLänge,
  TextMD,
  Pb_Hinterg,
  TextDd,
  TextFW,
  LabelLänge,
  LabelMD,
  LabelDd,
  LabelFW,
  Cmd_Ende,
  CmdNeu,
  CmdErstellen,
  LblHinweis,
};

struct Control {
  ControlId id;
  std::string_view name;
  ControlKind kind;
  int tabIndex;
  int left;
  int top;
  int width;
  int height;
  // The caption, or a box's designed text, which Form_Load empties before the window shows.
  std::string_view text;
  Font font;
  Alignment alignment;
};

// In tab order. Where two controls overlap, the later box lies above the earlier label: views
// stack the text boxes over the labels.
inline constexpr std::array<Control, 13> controls{{
    {ControlId::TextLänge, "TextLänge", ControlKind::TextBox, 0, 10091, 360, 1575, 599, "123456",
     boxFont, Alignment::Centre},
    {ControlId::TextMD, "TextMD", ControlKind::TextBox, 1, 10301, 1200, 1366, 600, "12345", boxFont,
     Alignment::Centre},
    {ControlId::Pb_Hinterg, "Pb_Hinterg", ControlKind::PictureBox, 2, 0, 0, 7335, 6375, "",
     labelFont, Alignment::Left},
    {ControlId::TextDd, "TextDd", ControlKind::TextBox, 3, 10301, 2040, 1366, 600, "12345", boxFont,
     Alignment::Centre},
    {ControlId::TextFW, "TextFW", ControlKind::TextBox, 4, 9840, 4080, 1366, 600, "12345", boxFont,
     Alignment::Centre},
    {ControlId::LabelLänge, "LabelLänge", ControlKind::Label, 5, 9040, 411, 1095, 495,
     "Länge:", technicalFont, Alignment::Left},
    {ControlId::LabelMD, "LabelMD", ControlKind::Label, 6, 7680, 1349, 2535, 375,
     "mittl. Durchmesser:", labelFont, Alignment::Left},
    {ControlId::LabelDd, "LabelDd", ControlKind::Label, 7, 7673, 2170, 2535, 375,
     "Drahtdurchmesser:", labelFont, Alignment::Left},
    {ControlId::LabelFW, "LabelFW", ControlKind::Label, 8, 8160, 3720, 2775, 735,
     "Anzahl der federnden Windungen:", labelFont, Alignment::Left},
    {ControlId::Cmd_Ende, "Cmd_Ende", ControlKind::Button, 9, 9960, 6720, 1575, 615, "Ende",
     technicalFont, Alignment::Centre},
    {ControlId::CmdNeu, "CmdNeu", ControlKind::Button, 10, 240, 6840, 1575, 615, "neu",
     technicalFont, Alignment::Centre},
    {ControlId::CmdErstellen, "CmdErstellen", ControlKind::Button, 11, 2520, 6840, 2055, 615,
     "Erstellen", technicalFont, Alignment::Centre},
    {ControlId::LblHinweis, "LblHinweis", ControlKind::Label, 12, 7800, 5040, 3994, 1095,
     " Meldung am Ende des Prozesses abwarten!", hintFont, Alignment::Centre},
}};

// The hint label's back colour, pure red; its text takes the system colour for selected text.
inline constexpr unsigned hintBackRed = 255, hintBackGreen = 0, hintBackBlue = 0;

// The background picture, shown unscaled from the top-left of the picture box's inner area.
inline constexpr int pictureWidth = 487;
inline constexpr int pictureHeight = 421;

constexpr const Control& control(ControlId id) {
  return controls[static_cast<std::size_t>(id)];
}

// The views take the tab order, and each control's slot, from the table's order.
static_assert(
    [] {
      for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != static_cast<ControlId>(i) ||
            controls[i].tabIndex != static_cast<int>(i))
          return false;
      }
      return true;
    }(),
    "controls[i] must be ControlId(i) with tab index i");

// The four input boxes, in tab order, and the control that shows each.
inline constexpr std::array<InputBox, 4> inputBoxes{InputBox::TextLänge, InputBox::TextMD,
                                                    InputBox::TextDd, InputBox::TextFW};

constexpr ControlId controlOf(InputBox box) {
  switch (box) {
    case InputBox::TextLänge:
      return ControlId::TextLänge;
    case InputBox::TextMD:
      return ControlId::TextMD;
    case InputBox::TextDd:
      return ControlId::TextDd;
    case InputBox::TextFW:
      break;
  }
  return ControlId::TextFW;
}

}  // namespace druckfeder::layout
