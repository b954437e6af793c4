#pragma once

#include <string>

namespace splash {

// The preview's image control. Position and size are twips in the window's client area and read
// back as the toolkit placed them (a toolkit that works in whole pixels reports the rounded value).
// The picture is scaled to fill the control's rectangle exactly, whatever its proportions.
class ImageControl {
public:
    virtual ~ImageControl() = default;

    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual void SetLeft(double twips) = 0;
    virtual void SetTop(double twips) = 0;
    virtual void SetWidth(double twips) = 0;
    virtual void SetHeight(double twips) = 0;
    // Decodes the bitmap file held in `bytes` (a whole file, as the preview read and checked it)
    // and shows it; false (and no picture) when it cannot be decoded. The control never opens the
    // file itself: what it shows is what it was given, whatever the file holds by then.
    virtual bool LoadPicture(std::string bytes) = 0;
    // No picture; position and size stay as they are.
    virtual void ClearPicture() = 0;
};

}  // namespace splash
