#include "tests/fakes/FakeImageControl.h"

#include <cmath>
#include <utility>

namespace splash {

bool FakeImageControl::LoadPicture(std::string bytes) {
    loads.push_back(bytes);
    if (unloadable.contains(bytes)) {
        picture.reset();
        return false;
    }
    picture = std::move(bytes);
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
