#include "ui/win32/designed_fonts.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "cad/com/wide_text.hpp"

namespace druckfeder::win32 {

namespace {

// GDI calls this for each match; returning 0 ends the enumeration, since one match answers the
// question.
int CALLBACK noteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

HFONT createFont(const layout::Font& designed, const std::wstring& face, int averageWidth) {
  // The negative height asks for the height of the characters without internal leading, not of the
  // whole cell. An average width of 0 leaves the width to GDI.
  return CreateFontW(-fontPixelHeight(designed.points), averageWidth, 0, 0,
                     designed.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// ISOCPEUR is a narrow face; its stand-ins (osifont, Arial) run wider. Narrowed to about the
// designed face's width, the hint keeps its two lines and "Länge:" stays clear of the box beside
// it.
constexpr int narrowedPercent = 75;

HFONT makeFont(const layout::Font& designed, const FaceCheck& installed) {
  const std::wstring designedFace = wideFromUtf8(designed.face);
  const std::wstring face = installedFace(designedFace, installed);
  HFONT font = createFont(designed, face, 0);
  const bool standsIn =
      designedFace == wideFromUtf8(layout::technicalFont.face) && !installed(designedFace);
  if (font == nullptr || !standsIn)
    return font;
  TEXTMETRICW metrics{};
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  GetTextMetricsW(screen, &metrics);
  // The font has to leave the device context before DeleteObject, which fails on a selected
  // object.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  // Integer arithmetic: an average width of 12 becomes 12 * 75 / 100 = 9.
  return createFont(designed, face, metrics.tmAveCharWidth * narrowedPercent / 100);
}

bool sameFont(const layout::Font& a, const layout::Font& b) {
  return a.face == b.face && a.points == b.points && a.bold == b.bold;
}

}  // namespace

int fontPixelHeight(double points) {
  return static_cast<int>(std::lround(points * designDpi / 72.0));
}

bool faceInstalled(std::wstring_view face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = ANSI_CHARSET;
  // At most 31 characters are copied into the zeroed structure, so the name stays terminated.
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, noteFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

std::wstring installedFace(std::wstring_view designedFace, const FaceCheck& installed) {
  if (installed(designedFace))
    return std::wstring(designedFace);
  // Wine answers "Arial" with Liberation Sans by substitution though it lists no such family.
  static constexpr std::array<std::wstring_view, 3> standIns{L"osifont", L"Arial",
                                                             L"Liberation Sans"};
  const bool technical = designedFace == wideFromUtf8(layout::technicalFont.face);
  // Only the technical font may fall back to osifont; the others start at Arial.
  const auto* first = technical ? standIns.begin() : standIns.begin() + 1;
  for (const auto* face = first; face != standIns.end(); ++face) {
    if (*face != designedFace && installed(*face))
      return std::wstring(*face);
  }
  return std::wstring(designedFace);
}

DesignedFonts::DesignedFonts(const FaceCheck& installed)
    : box_(makeFont(layout::boxFont, installed)),
      label_(makeFont(layout::labelFont, installed)),
      technical_(makeFont(layout::technicalFont, installed)),
      hint_(makeFont(layout::hintFont, installed)) {}

DesignedFonts::~DesignedFonts() {
  for (HFONT font : {box_, label_, technical_, hint_}) {
    if (font != nullptr)
      DeleteObject(font);
  }
}

HFONT DesignedFonts::font(const layout::Font& designed) const {
  if (sameFont(designed, layout::boxFont))
    return box_;
  if (sameFont(designed, layout::labelFont))
    return label_;
  if (sameFont(designed, layout::technicalFont))
    return technical_;
  if (sameFont(designed, layout::hintFont))
    return hint_;
  return nullptr;
}

}  // namespace druckfeder::win32
