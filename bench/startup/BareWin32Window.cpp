// The floor of a Windows program's start-up for bench/startup-wine.sh: a plain top-level window
// of frmSelect's client size with one empty list box and one button, shown at once, and nothing
// else: no settings, no language file, no folder read.

#include "win32/Win32Api.h"

#include "app/Layout.h"
#include "win32/Win32Screen.h"

namespace {

// Closing the window reaches DefWindowProcW, which destroys it; the WM_DESTROY that follows posts
// WM_QUIT, and that ends the loop in WinMain. Without the post the process would run on with no
// window.
LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Twips become pixels separately for each axis. The parent destroys its children with itself, so
// callers may drop the returned handle.
HWND AddChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
              const splash::ControlLayout& control, const splash::Screen& screen) {
    const double x = screen.TwipsPerPixelX();
    const double y = screen.TwipsPerPixelY();
    return CreateWindowExW(
        0, className, text, WS_CHILD | WS_VISIBLE | style, splash::TwipsToPixels(control.left, x),
        splash::TwipsToPixels(control.top, y), splash::TwipsToPixels(control.width, x),
        splash::TwipsToPixels(control.height, y), parent, nullptr, GetModuleHandleW(nullptr),
        nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const splash::Win32Screen screen;
    const splash::WindowLayout& layout = splash::FrmSelectWindow();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = BareProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class background may be a system colour index plus one, so that index 0 is not taken for a
    // null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);

    constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, splash::TwipsToPixels(layout.clientWidth, screen.TwipsPerPixelX()),
               splash::TwipsToPixels(layout.clientHeight, screen.TwipsPerPixelY())};
    // Grows the client rectangle by the caption and borders. Its left and top go below 0, hence
    // the differences used as width and height below.
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    // Created without WS_VISIBLE, so nothing shows until both children exist.
    HWND window = CreateWindowExW(0, L"BareWindow", L"Bare window", kStyle, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);
    AddChild(window, L"LISTBOX", L"", WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
             *splash::FindControl("lstLeft"), screen);
    AddChild(window, L"BUTTON", L"OK", BS_PUSHBUTTON, *splash::FindControl("cmdOK"), screen);
    ShowWindow(window, show);
    // Paints at once instead of waiting for the message queue to empty.
    UpdateWindow(window);

    MSG message{};
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
