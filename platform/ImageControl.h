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
    // An unchanged file is neither read nor decoded again: the preview names the picture it just
    // loaded by its file's state (FileSystem::FileState), and shows it again by that name while
    // the file stays unchanged. A control that keeps no picture (these defaults) is always
    // handed the bytes.
    virtual void NamePicture(const std::string& /*name*/) {}
    // True when the picture last loaded was named `name` and is still kept.
    virtual bool HasPicture(const std::string& /*name*/) const { return false; }
    // Shows that picture again; false (and no picture) when there is none.
    virtual bool ShowPictureAgain(const std::string& /*name*/) { return false; }
    // No picture; position and size stay as they are.
    virtual void ClearPicture() = 0;
};

}  // namespace splash
