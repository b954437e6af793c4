#pragma once

#include "platform/Screen.h"

namespace splash {

// A screen for tests: told its size in twips and its twips per pixel. The defaults are a
// 1024 x 768 pixel screen at 96 dots per inch.
class FakeScreen : public Screen {
public:
    double width = 1024 * 15.0;
    double height = 768 * 15.0;
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;

    double Width() const override { return width; }
    double Height() const override { return height; }
    double TwipsPerPixelX() const override { return twipsPerPixelX; }
    double TwipsPerPixelY() const override { return twipsPerPixelY; }
};

}  // namespace splash
