#pragma once

#include "app/Layout.h"
#include "win32/Win32Handles.h"

namespace splash {

// The character height in pixels of a font of `points` at `dpi` dots per inch, as CreateFont
// takes it (negative: the character height rather than the cell height), rounded to the
// nearest pixel with halves away from zero as MulDiv rounds: 10.2 points at 96 dpi give -14.
int FontHeight(double points, int dpi);

// The font of the layout table at `dpi`: no italic, underline or strike-through, ANSI
// character set. Windows substitutes its nearest face when the named one is missing.
UniqueFont MakeFont(const FontDescription& font, int dpi);

}  // namespace splash
