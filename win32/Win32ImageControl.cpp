#include "win32/Win32Api.h"

#include "win32/Win32ImageControl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/Layout.h"
#include "catalogue/BitmapCheck.h"
#include "catalogue/Preview.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Text.h"
#include "win32/Win32WindowClass.h"

namespace splash {
namespace {

constexpr const wchar_t* kClassName = L"SplashImageControl";

UniqueBitmap LoadWithWindows(const std::string& path) {
    return UniqueBitmap(static_cast<HBITMAP>(LoadImageW(
        nullptr, Widen(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

bool IsTopDown(const std::string& path) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    return ReadBitmapSize(Win32FileSystem(std::string()), path, width, height) && height < 0;
}

// Windows' file loader takes a bitmap stored top row first and shows it black (as Wine does), so
// such a bitmap is made here from its own header instead. The format allows top-down rows only
// uncompressed, which CreateDIBSection takes as the file stores them. The preview hands over only
// a file that holds the pixels its header claims, and not too many of them (BitmapHoldsItsPixels);
// the sizes are checked again here because this code copies the pixels itself.
UniqueBitmap LoadTopDownBitmap(const std::string& path) {
    constexpr std::size_t kFileHeaderBytes = 14;
    constexpr std::size_t kPixelOffsetAt = 10;
    // A header, bit masks and a colour table of 256 entries need far less.
    constexpr std::uint64_t kMaxInfoBytes = 4096;
    const Win32FileSystem files{std::string()};
    const auto head = files.ReadFile(path, kFileHeaderBytes + sizeof(BITMAPINFOHEADER));
    if (!head || head->size() < kFileHeaderBytes + sizeof(BITMAPINFOHEADER)) {
        return {};
    }
    BITMAPINFOHEADER header{};
    std::memcpy(&header, head->data() + kFileHeaderBytes, sizeof(header));
    std::uint32_t pixelOffset = 0;
    std::memcpy(&pixelOffset, head->data() + kPixelOffsetAt, sizeof(pixelOffset));
    const std::uint64_t infoBytes = std::uint64_t{pixelOffset} - kFileHeaderBytes;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biHeight >= 0 || header.biWidth <= 0 ||
        header.biClrUsed > 256 || pixelOffset < kFileHeaderBytes + header.biSize ||
        infoBytes > kMaxInfoBytes) {
        return {};
    }
    const std::uint64_t stride =
        (std::uint64_t{static_cast<std::uint32_t>(header.biWidth)} * header.biBitCount + 31) / 32 *
        4;
    const std::uint64_t pixelBytes =
        stride * static_cast<std::uint64_t>(-std::int64_t{header.biHeight});
    if (pixelBytes > kMaxBitmapPixels * 4) {
        return {};
    }
    const auto file = files.ReadFile(path, static_cast<std::size_t>(pixelOffset + pixelBytes));
    if (!file || file->size() < pixelOffset + pixelBytes) {
        return {};
    }
    // The header and colour table as the file has them, in memory aligned for GDI.
    std::vector<std::uint32_t> info(static_cast<std::size_t>(infoBytes + 3) / 4);
    std::memcpy(info.data(), file->data() + kFileHeaderBytes, static_cast<std::size_t>(infoBytes));
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                         DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) {
        return {};
    }
    std::memcpy(bits, file->data() + pixelOffset, static_cast<std::size_t>(pixelBytes));
    return bitmap;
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

bool Win32ImageControl::LoadPicture(const std::string& path) {
    picture_.reset();
    picture_ = IsTopDown(path) ? LoadTopDownBitmap(path) : LoadWithWindows(path);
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
