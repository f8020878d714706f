#include "ui/win32/caption_drawing.hpp"

#include <algorithm>

namespace druckfeder::win32 {

namespace {

constexpr int roundingSlack = 2;

int widthOf(HDC dc, std::wstring_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

}  // namespace

std::vector<std::wstring> wrapBetweenWords(HDC dc, std::wstring_view caption, int width) {
  std::vector<std::wstring> lines;
  std::wstring line;
  std::size_t position = 0;
  while (position < caption.size()) {
    // The next word with the blanks before it.
    const std::size_t start = position;
    while (position < caption.size() && caption[position] == L' ')
      ++position;
    while (position < caption.size() && caption[position] != L' ')
      ++position;
    const std::wstring_view piece = caption.substr(start, position - start);
    std::wstring longer = line + std::wstring(piece);
    if (!line.empty() && widthOf(dc, longer) > width + roundingSlack) {
      lines.push_back(line);
      line.assign(piece.substr(piece.find_first_not_of(L' ')));
    } else {
      line = std::move(longer);
    }
  }
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

void drawCaption(HDC dc, std::wstring_view caption, const RECT& box, bool centred) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Some faces (osifont) reserve far more room above their letters than the usual fifth of the
  // em; with all of it the hint would lose its second line. The excess is left out above each
  // line.
  const int em = static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading);
  const int excess = std::max(0, static_cast<int>(metrics.tmInternalLeading) - em / 5);
  const int pitch = static_cast<int>(metrics.tmHeight) - excess;
  const int width = static_cast<int>(box.right - box.left);
  int top = static_cast<int>(box.top) - excess;
  for (const std::wstring& line : wrapBetweenWords(dc, caption, width)) {
    const int left = static_cast<int>(box.left) + (centred ? (width - widthOf(dc, line)) / 2 : 0);
    ExtTextOutW(dc, left, top, ETO_CLIPPED, &box, line.c_str(), static_cast<UINT>(line.size()),
                nullptr);
    top += pitch;
  }
}

}  // namespace druckfeder::win32
