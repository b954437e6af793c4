#pragma once

#include "win32/Win32Api.h"

namespace splash {

// What a window class of this program differs in: its name, its window procedure and, for a
// top-level window, its icons (null: none).
struct WindowClass {
    const wchar_t* name = nullptr;
    WNDPROC procedure = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
};

// Registers the class with this module once; later calls with the same name do nothing. Every
// class has the arrow cursor and the face colour of buttons and dialogs as its background.
void RegisterWindowClassOnce(const WindowClass& type);

}  // namespace splash
