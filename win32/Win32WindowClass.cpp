/*
 * Looks the class name up in this module and registers the class only when it is not found, so a
 * later call cannot change the procedure or icons of the first.
 */
#include "win32/Win32Api.h"

#include "win32/Win32WindowClass.h"

namespace splash {

void RegisterWindowClassOnce(const WindowClass& type) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(module, type.name, &existing)) {
        return;
    }
    WNDCLASSEXW wanted{};
    wanted.cbSize = sizeof(wanted);
    wanted.lpfnWndProc = type.procedure;
    wanted.hInstance = module;
    wanted.hIcon = type.icon;
    wanted.hIconSm = type.smallIcon;
    wanted.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour stands for a brush as its index plus one, since index 0 would otherwise be a
    // null brush.
    wanted.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wanted.lpszClassName = type.name;
    RegisterClassExW(&wanted);
}

}  // namespace splash
