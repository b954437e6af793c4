#pragma once

#include <QFont>

#include "app/Layout.h"

namespace splash {

// The Qt font for a layout font: the face if it is installed, else the first installed face of
// its stand-ins (metric-compatible ones first); the size in fractional points and the weight as
// given.
QFont MakeFont(const FontDescription& font);

}  // namespace splash
