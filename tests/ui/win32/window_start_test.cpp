/*
 * Checks the window as it stands before any press: its size and place, control geometry, stacking,
 * fonts, colours, caption wrapping, icon and picture. Most expectations are compared with the
 * layout tables or read back from Windows, and the colour checks read pixels after forcing a
 * repaint. One test builds its own window to look at it before it is shown; the others use the
 * fixture's visible one. Caption tests share a helper that wraps a label's text with a chosen
 * font.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cad/com/wide_text.hpp"
#include "cad/server_registry.hpp"
#include "tests/ui/win32/window_fixture.hpp"
#include "ui/win32/caption_drawing.hpp"
#include "ui/win32/designed_fonts.hpp"
#include "ui/win32/windows_platform_facts.hpp"
#include "ui/window_layout.hpp"

namespace druckfeder::win32 {
namespace {

using layout::ControlId;

using layout::pixels;

// A label's caption as wrapBetweenWords lays it out in the label's width with the given font,
// and the face the font resolves to on this machine.
struct DrawnCaption {
  std::vector<std::wstring> lines;
  std::wstring face;
};

// Both the wrapping and the face name depend on the font selected into the device context, so the
// font is selected before either is asked for. The previous font goes back in before the context
// is released. Captions of 64 characters or more would be cut by the buffer.
DrawnCaption drawnCaption(HWND label, HFONT font) {
  RECT inner{};
  GetClientRect(label, &inner);
  wchar_t caption[64] = {};
  GetWindowTextW(label, caption, 64);
  HDC dc = GetDC(label);
  HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  // A client rectangle starts at 0, so its right edge is the label's inner width.
  DrawnCaption drawn{wrapBetweenWords(dc, caption, inner.right), face};
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  return drawn;
}

TEST_F(WindowTest, FirstShowsCentredEmptyWithTheFocusInTheLength) {
  HWND main = window->handle();
  wchar_t caption[128] = {};
  GetWindowTextW(main, caption, 128);
  EXPECT_STREQ(caption, L"Quorvane: Druckfeder mit Solid Edge");

  RECT client{};
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, 805);
  EXPECT_EQ(client.bottom, 514);
  RECT frame{};
  GetWindowRect(main, &frame);
  // For a centred frame, left plus right equals the screen width. The tolerance of 1 covers an odd
  // remainder: a frame 821 wide on a 1920 screen starts at 549 and ends at 1370, which sums to
  // 1919.
  EXPECT_LE(std::abs(frame.left + frame.right - GetSystemMetrics(SM_CXSCREEN)), 1);
  EXPECT_LE(std::abs(frame.top + frame.bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_FALSE(IsIconic(main));
  EXPECT_FALSE(IsZoomed(main));
  const auto style = static_cast<DWORD>(GetWindowLongW(main, GWL_STYLE));
  // Compared with the whole mask, because the style is several bits and a mere non-zero test would
  // pass with one of them.
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));

  for (InputBox each :
       {InputBox::TextLänge, InputBox::TextMD, InputBox::TextDd, InputBox::TextFW}) {
    EXPECT_EQ(text(each), L"") << static_cast<int>(each);
  }
  EXPECT_FALSE(hintShows());
  EXPECT_EQ(GetFocus(), box(InputBox::TextLänge));
  EXPECT_EQ(window->logic().Titel, "Tessmark");
  EXPECT_TRUE(messages->seen().empty());
}

// Stands outside the fixture because the fixture's window is already visible. The value of Titel
// is the sign that Form_Load has run, as empty boxes alone would not show it.
TEST(WindowBeforeShowing, HasRunFormLoadAndIsStillHidden) {
  ServerRegistry nothing;
  MainWindow window(GetModuleHandleW(nullptr), nothing,
                    PlatformFacts{NumberFormat{}, "\\", [] { return std::string("C:"); }});
  EXPECT_FALSE(IsWindowVisible(window.handle()));
  EXPECT_EQ(GetWindowTextLengthW(window.box(InputBox::TextLänge)), 0);
  EXPECT_EQ(GetWindowTextLengthW(window.box(InputBox::TextFW)), 0);
  EXPECT_FALSE(IsWindowVisible(window.control(ControlId::LblHinweis)));
  EXPECT_EQ(window.logic().Titel, "Tessmark");
}

TEST_F(WindowTest, PlacesAndLettersEveryControlAsDesigned) {
  for (const layout::Control& designed : layout::controls) {
    SCOPED_TRACE(designed.name);
    HWND handle = control(designed.id);
    RECT place{};
    GetWindowRect(handle, &place);
    // GetWindowRect answers in screen coordinates, while the design counts from the main window's
    // client corner. The rectangle is converted as two points, its top left and bottom right.
    MapWindowPoints(nullptr, window->handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, pixels(designed.left));
    EXPECT_EQ(place.top, pixels(designed.top));
    EXPECT_EQ(place.right - place.left, pixels(designed.width));
    EXPECT_EQ(place.bottom - place.top, pixels(designed.height));
    // A picture box has no lettering, so only its place is checked.
    if (designed.kind == layout::ControlKind::PictureBox)
      continue;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0)), sizeof font, &font);
    // A negative lfHeight asks for the height of the characters rather than of the whole cell. A
    // designed 14.25 points is 19 pixels and so appears as -19.
    EXPECT_EQ(font.lfHeight, -fontPixelHeight(designed.font.points));
    EXPECT_EQ(font.lfWeight, designed.font.bold ? 700 : 400);
    EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);
    EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
  }
}

TEST_F(WindowTest, StacksTheBoxesAboveTheLabelsTheyCover) {
  // Lower in GW_HWNDNEXT order means lower on screen: the box must come first.
  auto above = [this](ControlId upper, ControlId lower) {
    // Starts at the sibling just below the upper control and walks down. Reaching the end without
    // meeting the lower one means it is not underneath.
    for (HWND each = GetWindow(control(upper), GW_HWNDNEXT); each != nullptr;
         each = GetWindow(each, GW_HWNDNEXT)) {
      if (each == control(lower))
        return true;
    }
    return false;
  };
  EXPECT_TRUE(above(ControlId::TextLänge, ControlId::LabelLänge));
  EXPECT_TRUE(above(ControlId::TextFW, ControlId::LabelFW));
}

TEST_F(WindowTest, TheHintIsSystemSelectedTextOnPureRedInASingleBorder) {
  HWND hint = control(ControlId::LblHinweis);
  // The hint shows only while a press works; shown here as the press shows it.
  ShowWindow(hint, SW_SHOWNA);
  // Paints at once, border included, since the pixels are read back without the message loop
  // running in between.
  RedrawWindow(hint, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
  RECT inner{};
  GetClientRect(hint, &inner);
  HDC dc = GetDC(hint);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
  // The right and bottom edges are exclusive, so -2 is one pixel in from the last, mirroring (1,
  // 1).
  EXPECT_EQ(GetPixel(dc, inner.right - 2, inner.bottom - 2), RGB(255, 0, 0));
  int lettered = 0;
  for (int y = 0; y < inner.bottom; ++y) {
    for (int x = 0; x < inner.right; ++x) {
      // Only exact matches count, so smoothed edge pixels of the letters do not add to the sum.
      if (GetPixel(dc, x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT))
        ++lettered;
    }
  }
  ReleaseDC(hint, dc);
  EXPECT_GT(lettered, 200) << "no text in the colour of selected text";
  EXPECT_TRUE(static_cast<DWORD>(GetWindowLongW(hint, GWL_STYLE)) & WS_BORDER);
  wchar_t caption[64] = {};
  GetWindowTextW(hint, caption, 64);
  EXPECT_STREQ(caption, L" Meldung am Ende des Prozesses abwarten!");
}

// The captions as they are drawn, with the fonts this machine resolves the designed ones to.
TEST_F(WindowTest, CaptionsWrapBetweenWordsIntoTheirDesignedLines) {
  struct Expected {
    ControlId label;
    std::vector<std::wstring> lines;
  };
  // The space at which a line breaks belongs to neither line, while the hint's leading space stays
  // on its first line.
  const std::vector<Expected> table{
      {ControlId::LabelLänge, {L"Länge:"}},
      {ControlId::LabelMD, {L"mittl. Durchmesser:"}},
      {ControlId::LabelDd, {L"Drahtdurchmesser:"}},
      {ControlId::LabelFW, {L"Anzahl der federnden", L"Windungen:"}},
      {ControlId::LblHinweis, {L" Meldung am Ende des", L"Prozesses abwarten!"}},
  };
  for (const Expected& expected : table) {
    HWND label = control(expected.label);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    EXPECT_EQ(drawnCaption(label, font).lines, expected.lines)
        << layout::control(expected.label).name;
  }
}

// Without ISOCPEUR and osifont, as on many a Windows, the technical face falls back to Arial,
// which runs wider still; narrowed as well, it keeps the designed lines.
TEST_F(WindowTest, AnArialStandInKeepsTheDesignedLinesOfTheTechnicalCaptions) {
  // Reports the two technical faces as missing even where they are installed, so the fallback is
  // exercised on any machine. Other faces are answered truthfully.
  const DesignedFonts fonts([](std::wstring_view face) {
    return face != L"ISOCPEUR" && face != L"osifont" && faceInstalled(face);
  });
  struct Expected {
    ControlId label;
    const layout::Font& font;
    std::vector<std::wstring> lines;
  };
  const std::vector<Expected> table{
      {ControlId::LabelLänge, layout::technicalFont, {L"Länge:"}},
      {ControlId::LblHinweis, layout::hintFont, {L" Meldung am Ende des", L"Prozesses abwarten!"}},
  };
  for (const Expected& expected : table) {
    const DrawnCaption drawn = drawnCaption(control(expected.label), fonts.font(expected.font));
    EXPECT_STRNE(drawn.face.c_str(), L"osifont");
    EXPECT_EQ(drawn.lines, expected.lines) << layout::control(expected.label).name;
  }
}

TEST_F(WindowTest, TheBackIsTheActiveBorderColourAndTheIconIsTheProgramFilesToo) {
  // A window class may hold a system colour index plus one in place of a brush handle.
  EXPECT_EQ(GetClassLongPtrW(window->handle(), GCLP_HBRBACKGROUND), COLOR_ACTIVEBORDER + 1);
  EXPECT_NE(GetClassLongPtrW(window->handle(), GCLP_HICON), 0);
  // The program lies beside the tests; its first icon is the window's icon.
  const std::string program = programFolder() + "\\druckfeder.exe";
  // With index -1 and no output arrays, the call extracts nothing and returns the number of icons
  // in the file.
  EXPECT_EQ(ExtractIconExW(wideFromUtf8(program).c_str(), -1, nullptr, nullptr, 0), 1u);
}

TEST_F(WindowTest, ThePictureSitsUnscaledAtTheTopLeftOfItsBox) {
  HWND picture = control(ControlId::Pb_Hinterg);
  RECT inner{};
  GetClientRect(picture, &inner);
  // If the box were smaller, the picture's far corner would lie outside it and could not be read
  // below.
  EXPECT_GE(inner.right, layout::pictureWidth);
  EXPECT_GE(inner.bottom, layout::pictureHeight);
  RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = GetDC(picture);
  // The drawing is black on white: its corner is white, and a line crosses the centre line.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, layout::pictureWidth - 1, layout::pictureHeight - 1), RGB(255, 255, 255));
  // The thin centre line alone would not pass: it covers half of each pixel in row 173, 8 of 16
  // subpixels, which gives grey 127. A value below 100 needs the thicker outline of the spring
  // crossing the row. Reading red is enough, as the drawing's channels are equal.
  bool dark = false;
  for (int x = 126; x <= 457 && !dark; ++x)
    dark = GetRValue(GetPixel(dc, x, 173)) < 100;
  EXPECT_TRUE(dark);
  ReleaseDC(picture, dc);
}

}  // namespace
}  // namespace druckfeder::win32
