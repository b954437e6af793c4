/*
 * Holds one frame size that Keep restores after creation and Allow writes into the tracking
 * limits.
 */
#include "win32/Win32Api.h"

#include "win32/Win32FrameSize.h"

#include <algorithm>

namespace splash {

void Win32FrameSize::Keep(HWND window, SIZE size) {
    // Stored first: SetWindowPos makes Windows ask WM_GETMINMAXINFO, which Allow answers from
    // size_.
    size_ = size;
    RECT shown{};
    GetWindowRect(window, &shown);
    if (shown.right - shown.left != size.cx || shown.bottom - shown.top != size.cy) {
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32FrameSize::Allow(MINMAXINFO& limits) const {
    limits.ptMaxTrackSize.x = std::max(limits.ptMaxTrackSize.x, size_.cx);
    limits.ptMaxTrackSize.y = std::max(limits.ptMaxTrackSize.y, size_.cy);
}

}  // namespace splash
