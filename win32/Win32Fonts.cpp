#include "win32/Win32Api.h"

#include "win32/Win32Fonts.h"

#include <cmath>

#include "win32/Win32Text.h"

namespace splash {

// Not the program's halves-to-even rounding (base/Rounding.h) on purpose: a font height is
// Windows' own conversion, -MulDiv(points, dpi, 72), and MulDiv rounds halves away from zero, as
// std::lround does. Rounding the same way asks for the height any other Windows program asks for
// at that size.
int FontHeight(double points, int dpi) {
    return -static_cast<int>(std::lround(points * dpi / 72.0));
}

UniqueFont MakeFont(const FontDescription& font, int dpi) {
    const std::wstring face = Widen(font.face);
    return UniqueFont(CreateFontW(FontHeight(font.points, dpi), 0, 0, 0, font.weight, FALSE, FALSE,
                                  FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

}  // namespace splash
