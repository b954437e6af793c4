#include "win32/Win32Api.h"

#include "win32/Win32Pictures.h"

#include <cstdint>
#include <cstring>

namespace splash {
namespace {

// Rows of a 24-bit DIB are padded to whole 32-bit words.
int RowBytes(int width) {
    return (width * 3 + 3) / 4 * 4;
}

}  // namespace

UniqueBitmap MakeBitmap(const RgbPicture& picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top row first, as the picture stores them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) {
        return nullptr;
    }
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * RowBytes(picture.width);
        for (int x = 0; x < picture.width; ++x) {
            const Rgb pixel = picture.At(x, y);
            row[x * 3 + 0] = pixel.blue;
            row[x * 3 + 1] = pixel.green;
            row[x * 3 + 2] = pixel.red;
        }
    }
    GdiFlush();
    return bitmap;
}

HICON LoadProgramIcon(int size) {
    // Shared: the system frees it with the module, so nobody destroys it.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON, size,
                                         size, LR_SHARED));
}

}  // namespace splash
