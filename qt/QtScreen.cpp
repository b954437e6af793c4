/*
 * Gives the screen's size and density in twips. Every call asks Qt afresh through Shown, so no
 * figure is kept that could go stale when the window changes screens; the sizes are Qt's pixels
 * times the scale that TwipsPerPixel makes of the dots per inch.
 */
#include "qt/QtScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

namespace splash {
namespace {

constexpr double kTwipsPerInch = 1440.0;
// Where Qt has no screen (never on a running display), the Windows default of 96 dots per inch.
constexpr double kDefaultTwipsPerPixel = 15.0;

const QScreen* Primary() {
    return QGuiApplication::primaryScreen();
}

double TwipsPerPixel(double dotsPerInch) {
    // Callers pass 0 when there is no screen; the test also keeps a zero from becoming the
    // divisor.
    return dotsPerInch > 0 ? kTwipsPerInch / dotsPerInch : kDefaultTwipsPerPixel;
}

}  // namespace

const QScreen* QtScreen::Shown() const {
    if (window_) {
        if (const QScreen* screen = window_->screen()) {
            return screen;
        }
    }
    return Primary();
}

double QtScreen::Width() const {
    const QScreen* screen = Shown();
    // A screen 1920 pixels wide at 120 dpi gives 1920 * 12 = 23040.
    return screen ? screen->geometry().width() * TwipsPerPixelX() : 0.0;
}

double QtScreen::Height() const {
    const QScreen* screen = Shown();
    return screen ? screen->geometry().height() * TwipsPerPixelY() : 0.0;
}

double QtScreen::TwipsPerPixelX() const {
    const QScreen* screen = Shown();
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : 0.0);
}

double QtScreen::TwipsPerPixelY() const {
    const QScreen* screen = Shown();
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchY() : 0.0);
}

void UseScreenPixels() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

}  // namespace splash
