#include "win32/Win32Api.h"

#include "win32/Win32KeyPress.h"

#include <string>

#include "win32/Win32Text.h"

namespace splash {
namespace {

// Letters compare with capitals because the virtual-key codes of letters are the capital ASCII
// codes, whether Shift is down or not.
Key ToKey(WPARAM key) {
    switch (key) {
        case VK_RETURN:
            return Key::Enter;
        case VK_ESCAPE:
            return Key::Escape;
        case VK_INSERT:
            return Key::Insert;
        case VK_DELETE:
            return Key::Delete;
        case VK_LEFT:
            return Key::Left;
        case VK_RIGHT:
            return Key::Right;
        case VK_UP:
            return Key::Up;
        case VK_DOWN:
            return Key::Down;
        case 'Z':
            return Key::Z;
        case 'Y':
            return Key::Y;
        default:
            return Key::Other;
    }
}

// The high bit of GetKeyState means held down; the low bit is only the toggle state, so the mask
// leaves it out.
bool Down(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

bool Win32KeyTranslator::IsFirstHalf(const MSG& message) {
    return message.message == WM_CHAR && IS_HIGH_SURROGATE(static_cast<wchar_t>(message.wParam));
}

std::optional<KeyPress> Win32KeyTranslator::Translate(const MSG& message) {
    if (IsFirstHalf(message)) {
        highSurrogate_ = static_cast<wchar_t>(message.wParam);
        return std::nullopt;
    }
    KeyPress key;
    key.windowsKey = Down(VK_LWIN) || Down(VK_RWIN);
    const bool altBit = (HIWORD(message.lParam) & KF_ALTDOWN) != 0;
    // Ctrl+Alt keys (AltGr among them) come as ordinary key messages, without the context bit,
    // and so do the characters they type: without Alt those would read as Ctrl commands.
    key.modifiers = KeyModifiers{Down(VK_CONTROL), Down(VK_SHIFT), altBit || Down(VK_MENU)};
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            key.key = ToKey(message.wParam);
            // Alt with Enter or Escape is a system key (Alt+Escape goes to the next window): the
            // system's, not the window's Enter or Escape.
            if (message.message == WM_SYSKEYDOWN &&
                (key.key == Key::Enter || key.key == Key::Escape)) {
                key.key = Key::Other;
            }
            return key;
        case WM_CHAR:
        case WM_SYSCHAR: {
            const auto unit = static_cast<wchar_t>(message.wParam);
            std::wstring text(1, unit);
            if (message.message == WM_CHAR && IS_LOW_SURROGATE(unit) && highSurrogate_) {
                text.insert(text.begin(), *highSurrogate_);
            }
            // Half of a character outside the first plane, alone, is no character; both halves
            // together are one, as the other toolkits give it.
            if (unit > L' ' && (text.size() == 2 || unit < 0xD800 || unit > 0xDFFF)) {
                key.character = Narrow(text);
            }
            if (message.message == WM_CHAR) {
                key.typed = Narrow(text);
                key.time = static_cast<std::uint32_t>(message.time);
            }
            highSurrogate_.reset();
            return key;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace splash
