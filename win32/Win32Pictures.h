#pragma once

#include "app/Pictures.h"
#include "win32/Win32Handles.h"

namespace splash {

// The picture as a device-independent bitmap of 24 bits per pixel, as a picture button shows it;
// null when GDI cannot make one.
UniqueBitmap MakeBitmap(const RgbPicture& picture);

// The resource ID of the program's icon in the program file.
inline constexpr int kProgramIconResource = 1;

// The program's icon from the program file's resources at `size` pixels (32 for the window's
// big icon, 16 for its small one); null when the program file holds none.
HICON LoadProgramIcon(int size);

}  // namespace splash
