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

}  // namespace splash
