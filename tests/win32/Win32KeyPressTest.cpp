// The Windows program's key translator (Win32KeyTranslator): the key messages a key press queues,
// with the key state they are read with, in; the window's KeyPress out, message by message.

#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "Win32TestSupport.h"
#include "app/Keys.h"
#include "support/KeyPressPrinter.h"
#include "win32/Win32KeyPress.h"

namespace splash::testing {
namespace {

// The four MSG fields the test fills. wParam holds a virtual key code in a key-down message and
// one UTF-16 unit in a character message, so the helpers below build the two kinds apart.
struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};

// A key going down: WM_SYSKEYDOWN for a system key, else WM_KEYDOWN.
Message Down(WPARAM key, KeyFlags flags = {}) {
    // The alt flag is used twice: it picks the message here and goes into the key data, so the two
    // cannot disagree. The casts are needed because braces refuse to narrow an int chosen at run
    // time to UINT.
    return {flags.alt ? static_cast<UINT>(WM_SYSKEYDOWN) : static_cast<UINT>(WM_KEYDOWN), key,
            KeyData(key, false, flags), 0};
}

// What TranslateMessage makes of a key going down: WM_SYSCHAR for a system key, else WM_CHAR,
// with the key's own data.
Message Char(WPARAM key, wchar_t unit, KeyFlags flags = {}, DWORD time = 0) {
    // The typed unit and the key are separate arguments because they can differ: Ctrl+Z carries
    // 0x1A as its unit, but the data of the Z key.
    return {flags.alt ? static_cast<UINT>(WM_SYSCHAR) : static_cast<UINT>(WM_CHAR), unit,
            KeyData(key, false, flags), time};
}

// Each row is a short message sequence run through one translator, and the result of every message
// is compared, including those that must give nothing.
TEST(Win32KeyPress, EachKeyMessageBecomesTheWindowsKeyPress) {
    // The flags are positional: Shift is the middle one, Ctrl and Alt stand at the ends.
    constexpr KeyModifiers kShift{false, true, false};
    constexpr KeyModifiers kCtrlAlt{true, false, true};
    constexpr KeyFlags kSystem{.alt = true};
    // Set for the keypad's Enter, but for the Delete beside the keypad, not the one on it; the
    // rows expect both keys of each pair to give the same Key.
    constexpr KeyFlags kExtended{.extended = true};
    const char* const euro = "\xE2\x82\xAC";
    // nullopt means that the message is no key press. An empty KeyPressRow is a key press without
    // a named key, text or modifiers, as for R going down, and the two do not compare equal.
    const char* const grin = "\xF0\x9F\x98\x80";  // U+1F600, beyond the basic plane
    using Out = std::optional<KeyPressRow>;
    struct Row {
        const char* name;
        // Virtual key codes, the general one together with its left or right one, as a real press
        // sets both. AltGr is the left Ctrl with the right Alt.
        std::vector<int> held;  // in the key state
        std::vector<Message> in;
        std::vector<Out> out;  // one for each message
    };
    // An access key has a character but types nothing, a control character is typed but has no
    // character, and Alt+Enter gives neither. Alt counts from the key state or from the message's
    // own bit, so one row sets the bit with no key held.
    const std::vector<Row> rows = {
        {"a letter: its key, then the text it types",
         {},
         {Down('R'), Char('R', L'r', {}, 1000)},
         {KeyPressRow{}, KeyPressRow{.character = "r", .typed = "r", .time = 1000}}},
        {"Shift types the capital",
         {VK_SHIFT, VK_LSHIFT},
         {Down('R'), Char('R', L'R')},
         {KeyPressRow{.modifiers = kShift},
          KeyPressRow{.character = "R", .modifiers = kShift, .typed = "R"}}},
        {"Alt with a letter: a system key, then its access key",
         {VK_MENU, VK_LMENU},
         {Down('R', kSystem), Char('R', L'r', kSystem)},
         {KeyPressRow{.modifiers = kAlt}, KeyPressRow{.character = "r", .modifiers = kAlt}}},
        {"the Alt bit alone is Alt",
         {},
         {Down(VK_UP, {.alt = true, .extended = true}), Char('R', L'r', kSystem)},
         {KeyPressRow{.key = Key::Up, .modifiers = kAlt},
          KeyPressRow{.character = "r", .modifiers = kAlt}}},
        // AltGr is Ctrl and Alt held: ordinary key messages, without the Alt bit.
        {"a character typed with AltGr is text, with Ctrl and Alt",
         {VK_CONTROL, VK_LCONTROL, VK_MENU, VK_RMENU},
         {Down('E'), Char('E', L'\u20AC', {}, 1000)},
         {KeyPressRow{.modifiers = kCtrlAlt},
          KeyPressRow{.character = euro, .modifiers = kCtrlAlt, .typed = euro, .time = 1000}}},
        {"a character beyond the basic plane: two halves, one character",
         {},
         {Char(0, 0xD83D), Char(0, 0xDE00, {}, 1000)},
         {std::nullopt, KeyPressRow{.character = grin, .typed = grin, .time = 1000}}},
        {"Enter, then the return it types",
         {},
         {Down(VK_RETURN), Char(VK_RETURN, L'\r')},
         {KeyPressRow{.key = Key::Enter}, KeyPressRow{.typed = "\r"}}},
        {"the keypad's Enter is Enter",
         {},
         {Down(VK_RETURN, kExtended)},
         {KeyPressRow{.key = Key::Enter}}},
        {"Alt+Enter is a system key, not Enter",
         {VK_MENU, VK_LMENU},
         {Down(VK_RETURN, kSystem), Char(VK_RETURN, L'\r', kSystem)},
         {KeyPressRow{.modifiers = kAlt}, KeyPressRow{.modifiers = kAlt}}},
        {"Alt+Escape is a system key, not Escape",
         {VK_MENU, VK_LMENU},
         {Down(VK_ESCAPE, kSystem)},
         {KeyPressRow{.modifiers = kAlt}}},
        {"Escape", {}, {Down(VK_ESCAPE)}, {KeyPressRow{.key = Key::Escape}}},
        {"the keypad's Delete and the one beside it are one key",
         {},
         {Down(VK_DELETE), Down(VK_DELETE, kExtended)},
         {KeyPressRow{.key = Key::Delete}, KeyPressRow{.key = Key::Delete}}},
        {"Insert", {}, {Down(VK_INSERT, kExtended)}, {KeyPressRow{.key = Key::Insert}}},
        {"Ctrl+Right",
         {VK_CONTROL, VK_LCONTROL},
         {Down(VK_RIGHT, kExtended)},
         {KeyPressRow{.key = Key::Right, .modifiers = kCtrl}}},
        {"Ctrl+Z, then its control character",
         {VK_CONTROL, VK_LCONTROL},
         {Down('Z'), Char('Z', 0x1A)},
         {KeyPressRow{.key = Key::Z, .modifiers = kCtrl},
          KeyPressRow{.modifiers = kCtrl, .typed = "\x1A"}}},
        {"Ctrl+Shift+Z",
         {VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT},
         {Down('Z')},
         {KeyPressRow{.key = Key::Z, .modifiers = kCtrlShift}}},
        {"Ctrl+Y",
         {VK_CONTROL, VK_LCONTROL},
         {Down('Y')},
         {KeyPressRow{.key = Key::Y, .modifiers = kCtrl}}},
        {"the Windows key makes the system's shortcut",
         {VK_LWIN},
         {Down('R')},
         {KeyPressRow{.windowsKey = true}}},
        {"a key going up, or the mouse, is no key press",
         {},
         {{WM_KEYUP, 'R', KeyData('R', true), 0}, {WM_MOUSEMOVE, 0, 0, 0}},
         {std::nullopt, std::nullopt}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The loop indexes both lists by the same number, so a shorter out would be read past its
        // end. A mismatch ends the whole test, not just this row.
        ASSERT_EQ(row.in.size(), row.out.size());
        const HeldKeys held(row.held);
        // One translator for the whole row, since a character can span two messages: 0xD83D gives
        // nullopt and must be remembered until 0xDE00 completes U+1F600. A new one for each row
        // keeps a half from reaching the next.
        Win32KeyTranslator translator;
        for (std::size_t i = 0; i < row.in.size(); ++i) {
            // The window handle and the mouse position stay zero, so the translation is tested
            // without a window.
            MSG message{};
            message.message = row.in[i].message;
            message.wParam = row.in[i].wParam;
            message.lParam = row.in[i].lParam;
            message.time = row.in[i].time;
            // Stays empty for a message that must give no key press.
            std::optional<KeyPress> expected;
            if (row.out[i]) {
                expected = row.out[i]->Press();
            }
            EXPECT_EQ(translator.Translate(message), expected) << "message " << i;
        }
    }
}

}  // namespace
}  // namespace splash::testing
