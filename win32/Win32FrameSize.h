#pragma once

#include "win32/Win32Api.h"

namespace splash {

// A top-level window kept at its size on a screen too small for it. Windows limits a window with
// a caption to about the screen's size when it is made and whenever it moves (WM_GETMINMAXINFO):
// at a high density on a small screen it would cut off the right and the bottom, OK among them.
// As a dialog box (a pop-up window, which Windows leaves alone) the window keeps its size.
class Win32FrameSize {
public:
    // Keeps `window` at `size` (its frame around the layout's client area) from now on, and gives
    // back what its creation cut.
    void Keep(HWND window, SIZE size);
    // The window's size at a new density, as Windows suggested it (WM_DPICHANGED), kept from now
    // on.
    void Follow(SIZE size) { size_ = size; }
    SIZE Size() const { return size_; }
    // WM_GETMINMAXINFO: lets the window be as large as its kept size.
    void Allow(MINMAXINFO& limits) const;

private:
    SIZE size_{};
};

}  // namespace splash
