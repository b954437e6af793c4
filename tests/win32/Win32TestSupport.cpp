#include "win32/Win32Api.h"

#include "Win32TestSupport.h"

#include <atomic>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "win32/Win32Handles.h"
#include "win32/Win32ListBox.h"
#include "win32/Win32Text.h"
#include "win32/Win32WindowClass.h"

namespace splash::testing {
namespace {

constexpr const wchar_t* kParentClass = L"SplashTestParent";

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A WM_COMMAND that no list box takes still gets the default handling below.
    if (message == WM_COMMAND && Win32ListBox::RouteCommand(wParam, lParam)) {
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void PostAndPump(HWND target, UINT message, WPARAM wParam, LPARAM lParam,
                 const std::function<bool(MSG&)>& preTranslate) {
    // Posting matters here: a sent message would skip the queue, and with it `preTranslate` and
    // TranslateMessage.
    PostMessageW(target, message, wParam, lParam);
    PumpMessages(preTranslate);
}

void Mouse(HWND list, UINT message, POINT point) {
    SendMessageW(list, message, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

}  // namespace

TestParent::TestParent() {
    RegisterWindowClassOnce(WindowClass{kParentClass, ParentProc});
    // Without WS_VISIBLE, and with no ShowWindow after it, the window stays hidden.
    window_.reset(CreateWindowExW(0, kParentClass, L"test", WS_OVERLAPPEDWINDOW, 10, 10, 400, 400,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    PumpMessages();
}

void PumpMessages(const std::function<bool(MSG&)>& preTranslate) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW has already removed the quit message, so dropping it lets the rest of the
        // queue drain and keeps it from later pumps.
        if (message.message == WM_QUIT) {
            continue;
        }
        if (preTranslate && preTranslate(message)) {
            continue;
        }
        // The character message made here joins the queue, so a later turn of this same loop
        // dispatches it.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

LPARAM KeyData(WPARAM key, bool up, KeyFlags flags) {
    const LPARAM scan =
        static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    LPARAM data = 1 | (scan << 16);
    if (flags.extended) {
        data |= LPARAM{1} << 24;
    }
    if (flags.alt) {
        data |= LPARAM{1} << 29;
    }
    if (up) {
        data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    }
    return data;
}

void PressKey(HWND target, WPARAM key, const std::function<bool(MSG&)>& preTranslate) {
    PressKey(target, key, KeyFlags{}, preTranslate);
}

void PressKey(HWND target, WPARAM key, KeyFlags flags,
              const std::function<bool(MSG&)>& preTranslate) {
    PostAndPump(target, flags.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyData(key, false, flags),
                preTranslate);
    PostAndPump(target, flags.alt ? WM_SYSKEYUP : WM_KEYUP, key, KeyData(key, true, flags),
                preTranslate);
}

void PressAltKey(HWND target, wchar_t letter, const std::function<bool(MSG&)>& preTranslate) {
    // TranslateMessage makes the WM_SYSCHAR from the key press, as for a real key.
    PressKey(target, static_cast<WPARAM>(towupper(letter)), KeyFlags{.alt = true}, preTranslate);
}

HeldKeys::HeldKeys(const std::vector<int>& keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    for (const int key : keys) {
        state[key] = 0x80;
    }
    SetKeyboardState(state);
}

HeldKeys::~HeldKeys() {
    SetKeyboardState(saved_);
}

void ClickAt(HWND list, POINT point) {
    Mouse(list, WM_LBUTTONDOWN, point);
    Mouse(list, WM_LBUTTONUP, point);
    PumpMessages();
}

void DoubleClickAt(HWND list, POINT point) {
    // The second press of a double click arrives as WM_LBUTTONDBLCLK instead of another
    // WM_LBUTTONDOWN, so one whole click comes first.
    ClickAt(list, point);
    Mouse(list, WM_LBUTTONDBLCLK, point);
    Mouse(list, WM_LBUTTONUP, point);
    PumpMessages();
}

POINT EntryCentre(HWND list, int row) {
    RECT rect{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::vector<std::uint32_t> PaintedArea(HWND control, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap canvas(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    HGDIOBJ old = SelectObject(dc.get(), canvas.get());
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    // GDI may batch drawing calls; they must be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // Rows of 32-bit pixels need no padding, so the image is one run of width × height values. It
    // is copied because `bits` dies with the canvas.
    std::vector<std::uint32_t> result(pixels, pixels + width * height);
    SelectObject(dc.get(), old);
    for (auto& pixel : result) {
        pixel &= 0xFFFFFF;
    }
    return result;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    UniqueFile file(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // The order matters: nothing is written through an invalid handle, and a short write counts as
    // failure.
    return file.Valid() &&
           WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

WindowsTempDir::WindowsTempDir() {
    static std::atomic<unsigned> counter{0};
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, base);
    std::wstring path;
    // CreateDirectoryW fails for a name that exists, so a folder left by an earlier process with
    // the same id is passed over and the next number tried.
    do {
        path = std::wstring(base) + L"splash-test-" + std::to_wstring(GetCurrentProcessId()) +
               L"-" + std::to_wstring(++counter);
    } while (!CreateDirectoryW(path.c_str(), nullptr));
    path_ = Narrow(path);
}

WindowsTempDir::~WindowsTempDir() {
    // The error_code overload reports a file still in use here instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(Widen(path_)), ignored);
}

Win32Folders::Files::Files(std::string programFolder, std::string settingsFolder)
    : Win32FileSystem(std::move(programFolder)), settingsFolder_(std::move(settingsFolder)) {}

Win32Folders::Win32Folders() {
    // The members are built first, in declaration order: `dir` makes the root, then the two paths
    // and `files` follow from it. Only then can the subfolders be created.
    CreateDirectoryW(Widen(programFolder).c_str(), nullptr);
    CreateDirectoryW(Widen(settingsFolder).c_str(), nullptr);
}

void Win32Folders::Write(const std::string& path, const std::string& bytes) const {
    EXPECT_TRUE(WriteWholeFile(path, bytes)) << path;
}

std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    // GetDIBits requires that the bitmap is not selected into a device context at this time.
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) {
        return {};
    }
    for (auto& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

}  // namespace splash::testing
