// The Qt program's key translator (ToKeyPress): Qt's key events in, the window's KeyPress out.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QString>
#include <vector>

#include "QtTestSupport.h"
#include "app/Keys.h"
#include "qt/QtFrmSelectDialog.h"
#include "support/KeyPressPrinter.h"

namespace splash::testing {
namespace {

// Builds one Qt event per row, translates it and compares the whole KeyPress. The rows keep three
// things apart: the named key, the character the key stands for, and the text it types. Pressing R
// without Shift gives the character "R" but types "r".
TEST(QtKeyPress, EachKeyEventBecomesTheWindowsKeyPress) {
    // A key event asks for the keyboard it came from, which Qt keeps with its application: made
    // without one, that keyboard is never freed.
    TestApp();
    // The order of the flags is Ctrl, Shift, Alt.
    constexpr KeyModifiers kShift{false, true, false};
    constexpr KeyModifiers kCtrlAlt{true, false, true};
    // The UTF-8 bytes of U+20AC, the same character as the key code 0x20AC in the AltGr rows: Qt
    // uses a character's code point as its key code.
    const char* const euro = "\xE2\x82\xAC";
    // U+1F600, beyond the basic plane: Qt gives it whole, as one key code and one text.
    const char* const grin = "\xF0\x9F\x98\x80";
    // Type and time stamp come last and have defaults, so only the rows about them need to spell
    // them out.
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;  // UTF-8
        // Fields a row leaves out keep their defaults and are compared too, so a row also checks
        // that no unexpected modifier, key or character turns up.
        KeyPressRow out;
        QEvent::Type type = QEvent::KeyPress;
        quint64 timestamp = 0;
    };
    // Z and Y are reported both as a named key and as a character, while Enter, Escape and the
    // arrows have no character. Control characters stay in the typed text, such as 0x1A for
    // Ctrl+Z. In the last row 0x100000007 is 2^32 + 7, so its low 32 bits leave 7.
    const std::vector<Row> rows = {
        {"a letter types itself", Qt::Key_R, Qt::NoModifier, "r", {.character = "R", .typed = "r"}},
        {"Shift types the capital",
         Qt::Key_R,
         Qt::ShiftModifier,
         "R",
         {.character = "R", .modifiers = kShift, .typed = "R"}},
        {"Alt with a letter sets the Alt bit",
         Qt::Key_R,
         Qt::AltModifier,
         "r",
         {.character = "R", .modifiers = kAlt, .typed = "r"}},
        {"the shortcut offer of a key reads as the key",
         Qt::Key_R,
         Qt::AltModifier,
         "r",
         {.character = "R", .modifiers = kAlt, .typed = "r"},
         QEvent::ShortcutOverride},
        {"AltGr as X11 gives it: no Ctrl, no Alt",
         0x20AC,
         Qt::GroupSwitchModifier,
         euro,
         {.character = euro, .typed = euro}},
        {"AltGr as Windows gives it: Ctrl and Alt, with the text",
         0x20AC,
         Qt::ControlModifier | Qt::AltModifier,
         euro,
         {.character = euro, .modifiers = kCtrlAlt, .typed = euro}},
        {"a character beyond the basic plane",
         0x1F600,
         Qt::NoModifier,
         grin,
         {.character = grin, .typed = grin}},
        {"text without a key code",
         Qt::Key_unknown,
         Qt::NoModifier,
         "\xC3\xA9",
         {.typed = "\xC3\xA9"}},
        {"a space types, but is no character", Qt::Key_Space, Qt::NoModifier, " ", {.typed = " "}},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", {.key = Key::Enter, .typed = "\r"}},
        {"the keypad's Enter is Enter",
         Qt::Key_Enter,
         Qt::KeypadModifier,
         "\r",
         {.key = Key::Enter, .typed = "\r"}},
        {"Alt+Enter is Enter with Alt",
         Qt::Key_Return,
         Qt::AltModifier,
         "\r",
         {.key = Key::Enter, .modifiers = kAlt, .typed = "\r"}},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1B", {.key = Key::Escape, .typed = "\x1B"}},
        {"the keypad's Delete is Delete",
         Qt::Key_Delete,
         Qt::KeypadModifier,
         "\x7F",
         {.key = Key::Delete, .typed = "\x7F"}},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, "", {.key = Key::Insert}},
        {"Ctrl+Right",
         Qt::Key_Right,
         Qt::ControlModifier,
         "",
         {.key = Key::Right, .modifiers = kCtrl}},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier, "", {.key = Key::Up, .modifiers = kAlt}},
        {"Ctrl+Z",
         Qt::Key_Z,
         Qt::ControlModifier,
         "\x1A",
         {.key = Key::Z, .character = "Z", .modifiers = kCtrl, .typed = "\x1A"}},
        {"Ctrl+Shift+Z",
         Qt::Key_Z,
         Qt::ControlModifier | Qt::ShiftModifier,
         "\x1A",
         {.key = Key::Z, .character = "Z", .modifiers = kCtrlShift, .typed = "\x1A"}},
        {"Ctrl+Y",
         Qt::Key_Y,
         Qt::ControlModifier,
         "\x19",
         {.key = Key::Y, .character = "Y", .modifiers = kCtrl, .typed = "\x19"}},
        {"the Windows key (Meta) makes the system's shortcut",
         Qt::Key_R,
         Qt::MetaModifier,
         "r",
         {.character = "R", .windowsKey = true, .typed = "r"}},
        {"the time stamp's low 32 bits, which wrap",
         Qt::Key_S,
         Qt::NoModifier,
         "s",
         {.character = "S", .typed = "s", .time = 7},
         QEvent::KeyPress,
         0x100000007ull},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message; the checks do not stop the loop, so one run reports
        // every row that fails.
        SCOPED_TRACE(row.name);
        // QString holds UTF-16, so the text of U+1F600 has a length of two although it is one
        // character.
        QKeyEvent event(row.type, row.key, row.modifiers, QString::fromUtf8(row.text));
        // The time stamp is not a constructor argument here, so it is set before the event is
        // translated.
        event.setTimestamp(row.timestamp);
        EXPECT_EQ(ToKeyPress(event), row.out.Press());
    }
}

}  // namespace
}  // namespace splash::testing
