#pragma once

#include <QIcon>
#include <QImage>

#include "app/Pictures.h"

namespace splash {

// An RGB picture as an opaque 24-bit image, pixel for pixel.
QImage ToImage(const RgbPicture& picture);
// One icon image as 32-bit ARGB: its palette colours, fully transparent where the mask says so.
QImage ToImage(const IconImage& image);
// The program's icon at every size of ProgramIconSizes.
QIcon ProgramQIcon();

}  // namespace splash
