/*
 * Answers the core's window calls by asking Windows afresh each time, with sizes converted from
 * pixels to twips and positions from twips to pixels, each axis by its own factor from screen_.
 */
#include "win32/Win32Api.h"

#include "win32/Win32Window.h"

#include "app/Layout.h"
#include "win32/Win32Text.h"

namespace splash {
namespace {

RECT Outer(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

double Win32Window::Width() const {
    const RECT rect = Outer(window_);
    return (rect.right - rect.left) * screen_.TwipsPerPixelX();
}

double Win32Window::Height() const {
    const RECT rect = Outer(window_);
    return (rect.bottom - rect.top) * screen_.TwipsPerPixelY();
}

void Win32Window::Move(std::int32_t left, std::int32_t top) {
    // The flags make Windows ignore the zero size and the null window to insert after.
    SetWindowPos(window_, nullptr, WindowTwipsToPixels(left, screen_.TwipsPerPixelX()),
                 WindowTwipsToPixels(top, screen_.TwipsPerPixelY()), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::MessageBox(const std::string& prompt, const std::string& title, int style) {
    HWND owner = IsWindowVisible(window_) ? window_ : nullptr;
    MessageBoxW(owner, Widen(prompt).c_str(), Widen(title).c_str(),
                static_cast<UINT>(style) | MB_SETFOREGROUND);
}

void Win32Window::EndProgram() {
    // Set before DestroyWindow, which sends its messages before it returns: code they run already
    // finds Ended() true.
    ended_ = true;
    if (IsWindow(window_)) {
        DestroyWindow(window_);
    }
    PostQuitMessage(0);
}

}  // namespace splash
