#pragma once

#include "win32/Win32Api.h"

#include <string>

namespace splash {

// The tooltips of a window's controls: one tooltip control, owned by the window and gone with it.
class Win32ToolTips {
public:
    explicit Win32ToolTips(HWND window);

    // The tooltip of `control` (a child of the window); the empty text removes it. False when the
    // tooltip control refused it.
    bool Set(HWND control, const std::string& text);
    // The tooltip `control` shows; empty for none.
    std::string Text(HWND control) const;

private:
    TTTOOLINFOW ToolFor(HWND control) const;

    HWND window_;
    HWND tips_;
};

}  // namespace splash
