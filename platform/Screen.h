#pragma once

namespace splash {

// The screen the window is shown on. Sizes are twips (1/1440 inch); 15 twips per pixel at
// 96 dots per inch, 12 at 120.
class Screen {
public:
    virtual ~Screen() = default;

    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
};

}  // namespace splash
