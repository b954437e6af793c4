#pragma once

#include <string>

#include "app/Pictures.h"

namespace splash {

// The program's icon as the bytes of a Windows icon file (.ico): one 16-colour image per size of
// ProgramIconSizes(), the two drawn images of ProgramIcon() first and in their order, then the
// enlargements for denser screens (ProgramIconAt), so that Windows finds the exact size it asks
// for at 120, 144 and 192 dots per inch rather than stretching one. Each is a bitmap of palette
// indices (standard palette) followed by its transparency mask, both stored bottom row first.
// Transparent pixels hold colour 0, so that the mask alone decides what shows.
std::string IcoFileBytes();

}  // namespace splash
