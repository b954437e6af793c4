#include "win32/Win32Api.h"

#include "win32/Win32ImageControl.h"

#include <algorithm>

#include "app/Layout.h"
#include "win32/Win32Text.h"
#include "win32/Win32WindowClass.h"

namespace splash {
namespace {

constexpr const wchar_t* kClassName = L"SplashImageControl";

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
    picture_.reset(static_cast<HBITMAP>(LoadImageW(nullptr, Widen(path).c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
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
