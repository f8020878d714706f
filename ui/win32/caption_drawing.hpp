#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace druckfeder::win32 {

// The lines of a caption wrapped between words to `width` pixels in the font selected into
// `dc`. GDI rounds every advance to whole pixels, which can make a line that fits by design a
// pixel or two wider ("Anzahl der federnden" in its 185 pixels), so a line may run over by that
// much. A word longer than a line stands alone on its line; blanks at a break are dropped, a
// leading blank of the caption is kept.
std::vector<std::wstring> wrapBetweenWords(HDC dc, std::wstring_view caption, int width);

// Draws the wrapped caption from the top of `box`, each line left-aligned or centred, in the
// colours and font already selected into `dc`; what runs over is cut at the edge.
void drawCaption(HDC dc, std::wstring_view caption, const RECT& box, bool centred);

}  // namespace druckfeder::win32
