/*
 * Ties each handle's release to scope: GDI objects, icons, windows and memory DCs use unique_ptr,
 * which skips its deleter for null, while kernel handles need a class that also knows
 * INVALID_HANDLE_VALUE.
 */
#pragma once

#include <memory>
#include <type_traits>

#include "win32/Win32Api.h"

namespace splash {

// Owners of the Windows handles the front end creates; each frees its handle when it goes.

struct GdiObjectDeleter {
    // Taking void* lets one deleter serve fonts and bitmaps; DeleteObject fails while the object
    // is still selected into a DC.
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct WindowDeleter {
    void operator()(HWND window) const {
        // The window may already be gone, destroyed with its parent or by WM_CLOSE's default
        // handling.
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
    }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

struct DeviceContextDeleter {
    // Fits DCs from CreateCompatibleDC; one from GetDC needs ReleaseDC instead.
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeviceContextDeleter>;

// A kernel handle (file, find handle) whose "none" is INVALID_HANDLE_VALUE rather than null.
template <BOOL(WINAPI* Close)(HANDLE)>
class KernelHandle {
public:
    explicit KernelHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    // A copy would close the handle twice; deleting it also leaves the class without a move.
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;
    ~KernelHandle() {
        if (Valid()) {
            Close(handle_);
        }
    }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

using UniqueFile = KernelHandle<CloseHandle>;
using UniqueFind = KernelHandle<FindClose>;

}  // namespace splash
