#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ImageControl.h"

namespace splash {

// An image control for tests. It starts at imgPreview's rectangle in the layout table, records
// every picture it was handed (the bytes of a whole file), and can be told which pictures fail to
// load.
//
// With `twipsPerPixelX`/`Y` set above 0 it behaves like a toolkit that places controls on whole
// pixels: every assigned position and size is rounded (halves to even) to a whole number of
// pixels and reads back as that. At 0 (the default) it keeps the values exactly as assigned.
// Either way a size below 0 reads back as 0, as a toolkit's does.
class FakeImageControl : public ImageControl {
public:
    double left = 8280;
    double top = 900;
    double width = 3624;
    double height = 3624;
    double twipsPerPixelX = 0;
    double twipsPerPixelY = 0;

    // Pictures (a file's bytes) that cannot be loaded.
    std::set<std::string> unloadable;
    // The bytes of the picture on show; nullopt when there is none.
    std::optional<std::string> picture;
    // Every LoadPicture call's bytes, in order, failed ones included.
    std::vector<std::string> loads;
    int clearCount = 0;

    double Left() const override { return left; }
    double Top() const override { return top; }
    double Width() const override { return width; }
    double Height() const override { return height; }
    void SetLeft(double twips) override { left = Place(twips, twipsPerPixelX); }
    void SetTop(double twips) override { top = Place(twips, twipsPerPixelY); }
    void SetWidth(double twips) override { width = std::max(0.0, Place(twips, twipsPerPixelX)); }
    void SetHeight(double twips) override { height = std::max(0.0, Place(twips, twipsPerPixelY)); }
    bool LoadPicture(std::string bytes) override;
    void ClearPicture() override;

private:
    static double Place(double twips, double twipsPerPixel);
};

}  // namespace splash
