#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/OrderList.h"

namespace splash {

// The window's keys, whatever the toolkit calls them. Each program turns its toolkit's key
// events into KeyPress (in one place) and does what AnswerKey says; it decides nothing itself.

// The keys the window gives a meaning of its own; every other key is Other, and `character`
// says what it types. Letters are the letter keys, whatever the keyboard layout types with them.
enum class Key { Other, Enter, Escape, Insert, Delete, Left, Right, Up, Down, Z, Y };

// The modifier keys held down; keypad and other modifiers are not among them.
struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool operator==(const KeyModifiers&) const = default;
};

inline constexpr KeyModifiers kNoModifier{};
inline constexpr KeyModifiers kCtrl{true, false, false};
inline constexpr KeyModifiers kCtrlShift{true, true, false};
inline constexpr KeyModifiers kAlt{false, false, true};

// One key press.
struct KeyPress {
    Key key = Key::Other;
    // The character the key types, as UTF-8 in either letter case ("r" and "R" alike for the R
    // key); empty when it types none.
    std::string character;
    KeyModifiers modifiers;
    // The Windows key (Meta) is held: the key is the system's shortcut, never an editing key.
    bool windowsKey = false;
    // The text the key types into a list as the toolkit gives it (UTF-8, letter case and spaces
    // as typed); empty when it types none.
    std::string typed;
    // When it was pressed, in milliseconds on the toolkit's clock, which may wrap round.
    std::uint32_t time = 0;
    bool operator==(const KeyPress&) const = default;
};

// Where the key is pressed.
enum class KeyPlace { lstLeft, lstRight, Other };

// What an editing key asks for. Add, Remove, Up and Down are exactly the Clicks of cmdFromLeft,
// cmdFromRight, cmdUp and cmdDown. CancelDrag: the drag under way ends without a drop, and the
// key does nothing else. None: the key is not an editing key.
enum class EditCommand { None, Add, Remove, Up, Down, Undo, Redo, CancelDrag };

// One key binding: the key with exactly these modifiers, pressed in `place` (Other: anywhere in
// the window).
struct EditKeyBinding {
    KeyPlace place;
    Key key;
    KeyModifiers modifiers;
    EditCommand command;
};

// Every editing key of the window.
inline constexpr std::array<EditKeyBinding, 11> kEditKeyBindings = {{
    {KeyPlace::lstLeft, Key::Insert, kNoModifier, EditCommand::Add},
    {KeyPlace::lstLeft, Key::Right, kCtrl, EditCommand::Add},
    {KeyPlace::lstRight, Key::Delete, kNoModifier, EditCommand::Remove},
    {KeyPlace::lstRight, Key::Left, kCtrl, EditCommand::Remove},
    {KeyPlace::lstRight, Key::Up, kCtrl, EditCommand::Up},
    {KeyPlace::lstRight, Key::Up, kAlt, EditCommand::Up},
    {KeyPlace::lstRight, Key::Down, kCtrl, EditCommand::Down},
    {KeyPlace::lstRight, Key::Down, kAlt, EditCommand::Down},
    {KeyPlace::Other, Key::Z, kCtrl, EditCommand::Undo},
    {KeyPlace::Other, Key::Y, kCtrl, EditCommand::Redo},
    {KeyPlace::Other, Key::Z, kCtrlShift, EditCommand::Redo},
}};

// What `key` pressed in `place` with `modifiers` asks for. While a drag is under way (`dragging`)
// Escape cancels the drag and every other key edits nothing, so that the order cannot change
// under the entry being dragged; Enter still is OK then, as it is not an editing key.
EditCommand EditCommandForKey(KeyPlace place, Key key, KeyModifiers modifiers, bool dragging);

// The caption the control at a position of the layout table shows now, language texts
// included; the empty text for a control without one.
using CaptionLookup = std::function<std::string(int position)>;

// The access key of a caption: the character (UTF-8) after its first "&" that does not stand
// for a literal "&" ("&&"); empty when there is none, or when a space or the end follows.
std::string AccessKey(std::string_view caption);

// Which push button shows the default button's heavy border while the control at `focused` has
// the focus (-1: no control of the table has it): the focused control when it is a push button,
// otherwise the button with the role Default; nullopt when there is none. It is the button that
// Enter clicks (ButtonForKey), so the border always shows what Enter will do.
std::optional<int> DefaultBorderButton(int focused);

// Which push button a key press clicks, by its position in the layout table; nullopt when the
// key clicks none. `focused` is the position of the control that has the focus, -1 when no
// control of the table has it.
//   Enter, without Alt, Ctrl or Shift: the button with the default border (DefaultBorderButton):
//     the focused control when it is a push button, otherwise the button with the role Default.
//   Escape, without Alt, Ctrl or Shift: the button with the role Cancel, wherever the focus is.
//   Alt with a character, without Ctrl: the first push button in table order whose current
//     caption has that character as its access key, letter case aside. The access key follows
//     the caption, so language texts change it.
// Every other key clicks nothing here.
std::optional<int> ButtonForKey(const KeyPress& key, int focused, const CaptionLookup& caption);

// What the window does with a key press.
struct KeyAnswer {
    enum class Kind {
        Toolkit,  // nothing of the window's: the toolkit handles the key as it would anyway
        Edit,     // `command` runs (EditCommandForKey)
        Click,    // the push button at `button` is clicked
        Taken,    // the key does nothing at all
        Type,     // the text is typed into `list` to find an entry there
    };
    Kind kind = Kind::Toolkit;
    EditCommand command = EditCommand::None;
    int button = -1;
    OrderList list = OrderList::lstLeft;
    bool operator==(const KeyAnswer&) const = default;
};

// What a key press that comes to the control at `at` (its position in the layout table, -1 for
// none of the table's) does, in this order:
//   an editing key (EditCommandForKey), where the window edits a show order (`editing`) and the
//     Windows key is not held;
//   a key that clicks a push button (ButtonForKey);
//   Enter or Escape that click nothing do nothing anywhere (Taken);
//   text typed into either list finds an entry there (Type), unless Ctrl or Alt alone or the
//     Windows key is held: those make a command or an access key of it (Ctrl with Alt is AltGr,
//     which types). The program hands the text on (FrmSelect::TypeInList); what that does not
//     take, a control character say, goes on to the toolkit;
//   every other key is the toolkit's: Tab, Space on a button, the arrows.
KeyAnswer AnswerKey(const KeyPress& key, int at, bool editing, bool dragging,
                    const CaptionLookup& caption);

// Keys the window answers before any control or any shortcut of the toolkit sees them: Enter
// and Escape always, and Alt with a character (an access key or none), so that no toolkit's own
// access keys (a button's mnemonic, the dialog's Enter and Escape) act on them.
bool AnsweredBeforeControls(const KeyPress& key);

}  // namespace splash
