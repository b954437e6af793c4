#pragma once

#include <string>

#include "app/Pictures.h"

namespace splash {

// The program's icon as the bytes of a Windows icon file (.ico): one 16-colour image per size of
// ProgramIcon(), in its order, each a bitmap of palette indices (standard palette) followed by
// its transparency mask, both stored bottom row first. Transparent pixels hold colour 0, so that
// the mask alone decides what shows.
std::string IcoFileBytes();

}  // namespace splash
