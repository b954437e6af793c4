#pragma once

// Helpers for the Windows tests: a parent window for single controls, the user's mouse and keys
// as the messages Windows would queue, and a temporary folder of the Windows kind.

#include "win32/Win32Api.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "win32/Win32FileSystem.h"
#include "win32/Win32Handles.h"

namespace splash::testing {

// A plain top-level window that hands its WM_COMMAND messages to the list boxes they come from,
// as the window frmSelect does. It stays hidden.
class TestParent {
public:
    TestParent();
    HWND Handle() const { return window_.get(); }

private:
    UniqueWindow window_;
};

// Dispatches every message waiting for this thread; `preTranslate` sees each first and may keep
// it, as a message loop's pre-translation does.
void PumpMessages(const std::function<bool(MSG&)>& preTranslate = {});

// Posts a key press (down, then up) at `target`, as the keyboard would queue it, and pumps.
void PressKey(HWND target, WPARAM key, const std::function<bool(MSG&)>& preTranslate = {});
// What a key message says of the key besides its virtual key.
struct KeyFlags {
    // Held with Alt and without Ctrl: a system key (WM_SYSKEYDOWN, with the context bit).
    bool alt = false;
    // The extended-key bit, which tells the keys beside the keypad (the arrows, Insert, Delete)
    // and the keypad's Enter from their twins.
    bool extended = false;
};
// The key data (lParam) of a key message for `key` going down or up, as the keyboard makes it.
LPARAM KeyData(WPARAM key, bool up, KeyFlags flags = {});
void PressKey(HWND target, WPARAM key, KeyFlags flags,
              const std::function<bool(MSG&)>& preTranslate = {});
// Alt together with the letter `letter`, as Windows queues it for an access key.
void PressAltKey(HWND target, wchar_t letter, const std::function<bool(MSG&)>& preTranslate = {});

// Keys held down for the thread while the object lives, as the keyboard would leave the key
// state (GetKeyState); posted key messages carry no key state of their own.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) : HeldKeys(std::vector<int>(keys)) {}
    explicit HeldKeys(const std::vector<int>& keys);
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys();

private:
    BYTE saved_[256] = {};
};

// The user clicks (or double-clicks) the list box at a point of its client area.
void ClickAt(HWND list, POINT point);
void DoubleClickAt(HWND list, POINT point);
// The centre of entry `row` of a list box, in its client area.
POINT EntryCentre(HWND list, int row);

// The pixels of a bitmap of `width` × `height`, one 0x00RRGGBB value each, top row first; empty
// when Windows cannot give them all.
std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height);

// The control's client area as it paints itself (WM_PRINTCLIENT), one 0x00RRGGBB value per
// pixel, top row first.
std::vector<std::uint32_t> PaintedArea(HWND control, int width, int height);

// Writes `bytes` to the file at `path` (UTF-8, any characters), replacing it; false when it
// cannot be written. The standard streams of MinGW take narrow paths in the ANSI code page.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// A fresh, empty folder under the temporary folder, removed with everything in it when the
// object goes. Paths are UTF-8 with backslashes.
class WindowsTempDir {
public:
    WindowsTempDir();
    WindowsTempDir(const WindowsTempDir&) = delete;
    WindowsTempDir& operator=(const WindowsTempDir&) = delete;
    ~WindowsTempDir();

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// Windows files in a temporary folder: the program's folder "prog" and the settings folder
// "settings" in it, read and written through Win32FileSystem, the settings folder standing in
// for the Windows directory. The Folders of FormHarnessOn (support/FormHarness.h).
struct Win32Folders {
    class Files : public Win32FileSystem {
    public:
        Files(std::string programFolder, std::string settingsFolder);
        std::string WindowsDirectory() const override { return settingsFolder_; }

    private:
        std::string settingsFolder_;
    };

    Win32Folders();

    WindowsTempDir dir;
    std::string programFolder = dir / "prog";
    std::string settingsFolder = dir / "settings";
    Files files{programFolder, settingsFolder};

    void Write(const std::string& path, const std::string& bytes) const;
};

}  // namespace splash::testing
