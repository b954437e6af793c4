#pragma once

#include "platform/Screen.h"

namespace splash {

// The primary screen at the system's DPI (the program declares itself DPI aware, so Windows
// reports real pixels): 15 twips per pixel at 96 dpi, 12 at 120.
class Win32Screen : public Screen {
public:
    double Width() const override;
    double Height() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;

    // Dots per inch of the screen, as GDI reports them; 96 when it does not.
    static int DpiX();
    static int DpiY();
};

}  // namespace splash
