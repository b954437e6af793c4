#include "tests/fakes/FakeImageControl.h"

#include <cmath>

namespace splash {

bool FakeImageControl::LoadPicture(const std::string& path) {
    loads.push_back(path);
    if (unloadable.contains(path)) {
        picture.reset();
        return false;
    }
    picture = path;
    return true;
}

void FakeImageControl::ClearPicture() {
    ++clearCount;
    picture.reset();
}

double FakeImageControl::Place(double twips, double twipsPerPixel) {
    if (twipsPerPixel <= 0) {
        return twips;
    }
    // nearbyint rounds halves to even in the default rounding mode, as the toolkits do.
    return std::nearbyint(twips / twipsPerPixel) * twipsPerPixel;
}

}  // namespace splash
