/*
 * Gives screen sizes in twips, 1440 to the inch, from pixel counts and dots per inch. A window's
 * screen uses the density last set on it, and until one is set, that of the screen it refers to.
 */
#include "win32/Win32Api.h"

#include "win32/Win32Screen.h"

namespace splash {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kDefaultDpi = 96;

int ScreenDpi(int which) {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, which) : 0;
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : kDefaultDpi;
}

}  // namespace

int Win32Screen::DpiX() {
    return ScreenDpi(LOGPIXELSX);
}

int Win32Screen::DpiY() {
    return ScreenDpi(LOGPIXELSY);
}

double Win32Screen::Width() const {
    // 1920 pixels at 96 dpi are 1920 * 15 = 28800 twips.
    return GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX();
}

double Win32Screen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY();
}

double Win32Screen::TwipsPerPixelX() const {
    return kTwipsPerInch / DpiX();
}

double Win32Screen::TwipsPerPixelY() const {
    return kTwipsPerInch / DpiY();
}

double Win32WindowScreen::Width() const {
    // Goes back to pixels first, then applies the window's density: 28800 / 15 = 1920 pixels,
    // which at 120 dpi are 1920 * 12 = 23040 twips.
    return screen_.Width() / screen_.TwipsPerPixelX() * TwipsPerPixelX();
}

double Win32WindowScreen::Height() const {
    return screen_.Height() / screen_.TwipsPerPixelY() * TwipsPerPixelY();
}

double Win32WindowScreen::TwipsPerPixelX() const {
    return dpiX_ > 0 ? kTwipsPerInch / dpiX_ : screen_.TwipsPerPixelX();
}

double Win32WindowScreen::TwipsPerPixelY() const {
    return dpiY_ > 0 ? kTwipsPerInch / dpiY_ : screen_.TwipsPerPixelY();
}

void Win32WindowScreen::SetDpi(int dpiX, int dpiY) {
    // Both values must be positive, or both old ones stay.
    if (dpiX > 0 && dpiY > 0) {
        dpiX_ = dpiX;
        dpiY_ = dpiY;
    }
}

}  // namespace splash
