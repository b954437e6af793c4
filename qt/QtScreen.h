#pragma once

#include "platform/Screen.h"

class QScreen;
class QWidget;

namespace splash {

// The screen the window is on (the primary screen until Follow names the window). Twips per pixel
// come from the screen's logical dots per inch (1440 / dpi: 15 at 96, 12 at 120); the size is the
// whole screen, not only its free area. Those are the screen's own pixels once UseScreenPixels has
// run.
class QtScreen : public Screen {
public:
    double Width() const override;
    double Height() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;

    // Measures the screen `window` is on from now on, which changes when the window moves to
    // another screen; null: the primary screen.
    void Follow(const QWidget* window) { window_ = window; }

private:
    const QScreen* Shown() const;

    const QWidget* window_ = nullptr;
};

// Tells Qt to draw the window in the screen's own pixels, as the Windows program does, before
// the QApplication is made. Qt would otherwise scale every window by the screen's dots per inch
// over 96 (1.25 at 120, 1.5 at 144) on top of a layout that is already made for the screen; at a
// factor that is not whole, control edges fall between pixels and the row or column rounded off
// takes a border with it (the lists' bottom edges at 120 dpi).
void UseScreenPixels();

}  // namespace splash
