#pragma once

#include "platform/Screen.h"

namespace splash {

// The primary screen. Twips per pixel come from the screen's logical dots per inch
// (1440 / dpi: 15 at 96, 12 at 120); the size is the whole screen, not only its free area.
class QtScreen : public Screen {
public:
    double Width() const override;
    double Height() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
};

}  // namespace splash
