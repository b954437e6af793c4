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

// The screen as one window sees it, for a program aware of each monitor's density: the density
// Windows last gave the window (WM_DPICHANGED, when it moved to a monitor of another density),
// else that of `screen`. The screen's size is the same count of pixels, measured at that density.
class Win32WindowScreen : public Screen {
public:
    explicit Win32WindowScreen(const Screen& screen) : screen_(screen) {}

    double Width() const override;
    double Height() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;

    // The window's density now, in dots per inch; a value of 0 or less is ignored.
    void SetDpi(int dpiX, int dpiY);

private:
    const Screen& screen_;
    int dpiX_ = 0;
    int dpiY_ = 0;
};

}  // namespace splash
