#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "ui/window_layout.hpp"

namespace druckfeder::win32 {

// The window lays out in pixels at 96 dpi whatever the screen's density: the program declares
// no DPI awareness, so Windows scales the whole window on denser screens, and the fonts keep
// their designed size relative to the controls.
inline constexpr int designDpi = 96;

// The pixel height of a font of `points` at the design density, rounded: 20.25 pt is 27 px.
int fontPixelHeight(double points);

// Whether a face is installed; the fonts ask through it, so that a test can take faces away.
using FaceCheck = std::function<bool(std::wstring_view face)>;

// Whether GDI lists a family of that name.
bool faceInstalled(std::wstring_view face);

// The face to ask GDI for: the designed one when it is installed, else the first installed of
// a short list of stand-ins ("ISOCPEUR" falls back to osifont, then Arial).
std::wstring installedFace(std::wstring_view designedFace,
                           const FaceCheck& installed = faceInstalled);

// The four fonts of the layout, created once for the window's lifetime. A stand-in for
// "ISOCPEUR", whichever face it is, is narrowed to about the designed face's width.
class DesignedFonts {
 public:
  explicit DesignedFonts(const FaceCheck& installed = faceInstalled);
  ~DesignedFonts();
  DesignedFonts(const DesignedFonts&) = delete;
  DesignedFonts& operator=(const DesignedFonts&) = delete;

  // The font made for one of the layout's fonts; nullptr for a font not in the layout.
  HFONT font(const layout::Font& designed) const;

 private:
  HFONT box_;
  HFONT label_;
  HFONT technical_;
  HFONT hint_;
};

}  // namespace druckfeder::win32
