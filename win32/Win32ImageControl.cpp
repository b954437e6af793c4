#include "win32/Win32Api.h"

#include "win32/Win32ImageControl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "app/Layout.h"
#include "catalogue/BitmapCheck.h"
#include "win32/Win32WindowClass.h"

namespace splash {
namespace {

constexpr const wchar_t* kClassName = L"SplashImageControl";

// The file's headers as GDI takes them: one BITMAPINFOHEADER, then the colour masks (bit fields)
// or the colour table. Always this large, unused entries zero, so that GDI never reads past what
// was written here, whatever the file's header claims.
struct DibInfo {
    BITMAPINFOHEADER header{};
    RGBQUAD table[3 + 256]{};
};

bool IsDrawable(const BitmapLayout& layout) {
    constexpr std::uint16_t kDepths[] = {1, 4, 8, 16, 24, 32};
    if (std::find(std::begin(kDepths), std::end(kDepths), layout.bitCount) == std::end(kDepths) ||
        layout.width <= 0 || layout.height == 0) {
        return false;
    }
    switch (layout.compression) {
        case BI_RGB:
            return layout.uncompressed;
        case BI_BITFIELDS:
            return layout.uncompressed && (layout.bitCount == 16 || layout.bitCount == 32);
        // Compressed rows are stored bottom row first, or not at all.
        case BI_RLE8:
            return layout.bitCount == 8 && layout.height > 0;
        case BI_RLE4:
            return layout.bitCount == 4 && layout.height > 0;
        default:
            return false;
    }
}

// The layout (the one reader of bitmap headers) turned into what GDI reads; nullopt for a picture
// GDI is not given: an unusual depth or compression, masks the file does not hold.
std::optional<DibInfo> InfoFor(const BitmapLayout& layout, std::string_view bytes) {
    if (!IsDrawable(layout)) {
        return std::nullopt;
    }
    DibInfo info;
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = layout.width;
    info.header.biHeight = layout.height;
    info.header.biPlanes = 1;
    info.header.biBitCount = layout.bitCount;
    info.header.biCompression = layout.compression;
    info.header.biClrUsed = layout.colours;
    RGBQUAD* colours = info.table;
    if (layout.compression == BI_BITFIELDS) {
        if (layout.masksAt + 12 > bytes.size()) {
            return std::nullopt;
        }
        std::memcpy(info.table, bytes.data() + layout.masksAt, 12);
        colours += 3;
    }
    for (std::uint32_t i = 0; i < layout.colours; ++i) {
        const char* entry = bytes.data() + layout.coloursAt + std::uint64_t{i} * layout.colourSize;
        colours[i].rgbBlue = static_cast<BYTE>(entry[0]);
        colours[i].rgbGreen = static_cast<BYTE>(entry[1]);
        colours[i].rgbRed = static_cast<BYTE>(entry[2]);
    }
    return info;
}

// A DIB section in the file's own depth, its pixels copied as they are or, when compressed, left
// for GDI to expand. GDI expands no further than biSizeImage, set to the bytes the file has.
UniqueBitmap DibFrom(const BitmapLayout& layout, DibInfo info, std::string_view bytes) {
    const bool compressed = !layout.uncompressed;
    DibInfo section = info;
    if (compressed) {
        section.header.biCompression = BI_RGB;
    }
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&section),
                                         DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) {
        return {};
    }
    const std::string_view pixels = bytes.substr(static_cast<std::size_t>(layout.pixelsAt));
    if (!compressed) {
        const std::uint64_t rows = static_cast<std::uint64_t>(
            layout.height < 0 ? -std::int64_t{layout.height} : layout.height);
        std::memcpy(bits, pixels.data(), static_cast<std::size_t>(layout.stride * rows));
        return bitmap;
    }
    info.header.biSizeImage = static_cast<DWORD>(pixels.size());
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    const int rows =
        SetDIBits(dc.get(), bitmap.get(), 0, static_cast<UINT>(layout.height), pixels.data(),
                  reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    return rows == layout.height ? std::move(bitmap) : UniqueBitmap{};
}

// The picture made from the bytes the preview read and checked; the file is not opened again.
// The check is made again here because this code copies the pixels itself.
UniqueBitmap BitmapFrom(std::string_view bytes) {
    const std::optional<BitmapLayout> layout = ReadBitmapLayout(bytes);
    if (!layout || !BitmapHoldsItsPixels(bytes, bytes.size()) || layout->pixelsAt > bytes.size()) {
        return {};
    }
    const std::optional<DibInfo> info = InfoFor(*layout, bytes);
    return info ? DibFrom(*layout, *info, bytes) : UniqueBitmap{};
}

}  // namespace

Win32ImageControl::Win32ImageControl(const Screen& screen, HWND parent, const RECT& rect)
    : screen_(screen) {
    RegisterWindowClassOnce(WindowClass{kClassName, &Win32ImageControl::WindowProc});
    window_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32ImageControl::~Win32ImageControl() {
    if (IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
}

double Win32ImageControl::Left() const {
    return Placement().left * screen_.TwipsPerPixelX();
}

double Win32ImageControl::Top() const {
    return Placement().top * screen_.TwipsPerPixelY();
}

double Win32ImageControl::Width() const {
    const RECT rect = Placement();
    return (rect.right - rect.left) * screen_.TwipsPerPixelX();
}

double Win32ImageControl::Height() const {
    const RECT rect = Placement();
    return (rect.bottom - rect.top) * screen_.TwipsPerPixelY();
}

void Win32ImageControl::SetLeft(double twips) {
    const RECT rect = Placement();
    Place(ToPixelsX(twips), rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void Win32ImageControl::SetTop(double twips) {
    const RECT rect = Placement();
    Place(rect.left, ToPixelsY(twips), rect.right - rect.left, rect.bottom - rect.top);
}

void Win32ImageControl::SetWidth(double twips) {
    const RECT rect = Placement();
    Place(rect.left, rect.top, std::max(0, ToPixelsX(twips)), rect.bottom - rect.top);
}

void Win32ImageControl::SetHeight(double twips) {
    const RECT rect = Placement();
    Place(rect.left, rect.top, rect.right - rect.left, std::max(0, ToPixelsY(twips)));
}

bool Win32ImageControl::LoadPicture(std::string bytes) {
    picture_.reset();
    picture_ = BitmapFrom(bytes);
    InvalidateRect(window_, nullptr, TRUE);
    return picture_ != nullptr;
}

void Win32ImageControl::ClearPicture() {
    picture_.reset();
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK Win32ImageControl::WindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* self = reinterpret_cast<Win32ImageControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
        PAINTSTRUCT paint{};
        HDC target = BeginPaint(window, &paint);
        self->Paint(target);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT && self) {
        self->Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32ImageControl::Paint(HDC target) const {
    RECT client{};
    GetClientRect(window_, &client);
    BITMAP size{};
    if (!picture_ || !GetObjectW(picture_.get(), sizeof(size), &size) || client.right <= 0 ||
        client.bottom <= 0) {
        return;
    }
    UniqueMemoryDc source(CreateCompatibleDC(target));
    HGDIOBJ old = SelectObject(source.get(), picture_.get());
    SetStretchBltMode(target, HALFTONE);
    // HALFTONE needs the brush origin set again after the mode, as GDI documents.
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, 0, 0, client.right, client.bottom, source.get(), 0, 0, size.bmWidth,
               size.bmHeight, SRCCOPY);
    SelectObject(source.get(), old);
}

RECT Win32ImageControl::Placement() const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window_), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Win32ImageControl::Place(int left, int top, int width, int height) {
    SetWindowPos(window_, nullptr, left, top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    InvalidateRect(window_, nullptr, TRUE);
}

int Win32ImageControl::ToPixelsX(double twips) const {
    return TwipsToPixelsClamped(twips, screen_.TwipsPerPixelX());
}

int Win32ImageControl::ToPixelsY(double twips) const {
    return TwipsToPixelsClamped(twips, screen_.TwipsPerPixelY());
}

}  // namespace splash
