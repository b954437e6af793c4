#pragma once

#include <array>

namespace splash {

// The keys and drags that edit the show order, as the window's logic sees them. A front end
// translates its toolkit's keys and drops into these terms and runs what comes back; it decides
// nothing itself.

// The two lists of the window.
enum class OrderList { lstLeft, lstRight };

// Where the focus is when a key is pressed.
enum class KeyPlace { lstLeft, lstRight, Other };

// The keys that can edit; every other key is Other and stays the toolkit's (Home, End, Page Up,
// Page Down, type-ahead, Tab, Enter, access keys). Letters are the letter keys, whatever the
// keyboard layout types with them.
enum class EditKey { Other, Insert, Delete, Left, Right, Up, Down, Z, Y, Escape };

// The modifier keys held down; keypad and other modifiers are not among them.
struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool operator==(const KeyModifiers&) const = default;
};

// What a key asks for. Add, Remove, Up and Down are exactly the Clicks of cmdFromLeft,
// cmdFromRight, cmdUp and cmdDown. CancelDrag: the drag under way ends without a drop, and the
// key does nothing else. None: the key is not an editing key; the toolkit handles it.
enum class EditCommand { None, Add, Remove, Up, Down, Undo, Redo, CancelDrag };

// One key binding: the key with exactly these modifiers, pressed in `place` (Other: anywhere in
// the window).
struct EditKeyBinding {
    KeyPlace place;
    EditKey key;
    KeyModifiers modifiers;
    EditCommand command;
};

inline constexpr KeyModifiers kNoModifier{};
inline constexpr KeyModifiers kCtrl{true, false, false};
inline constexpr KeyModifiers kCtrlShift{true, true, false};
inline constexpr KeyModifiers kAlt{false, false, true};

// Every editing key of the window.
inline constexpr std::array<EditKeyBinding, 11> kEditKeyBindings = {{
    {KeyPlace::lstLeft, EditKey::Insert, kNoModifier, EditCommand::Add},
    {KeyPlace::lstLeft, EditKey::Right, kCtrl, EditCommand::Add},
    {KeyPlace::lstRight, EditKey::Delete, kNoModifier, EditCommand::Remove},
    {KeyPlace::lstRight, EditKey::Left, kCtrl, EditCommand::Remove},
    {KeyPlace::lstRight, EditKey::Up, kCtrl, EditCommand::Up},
    {KeyPlace::lstRight, EditKey::Up, kAlt, EditCommand::Up},
    {KeyPlace::lstRight, EditKey::Down, kCtrl, EditCommand::Down},
    {KeyPlace::lstRight, EditKey::Down, kAlt, EditCommand::Down},
    {KeyPlace::Other, EditKey::Z, kCtrl, EditCommand::Undo},
    {KeyPlace::Other, EditKey::Y, kCtrl, EditCommand::Redo},
    {KeyPlace::Other, EditKey::Z, kCtrlShift, EditCommand::Redo},
}};

// What `key` pressed in `place` with `modifiers` asks for. While a drag is under way (`dragging`)
// Escape cancels the drag and every other key edits nothing, so that the order cannot change
// under the entry being dragged; Enter still is OK then, as it is not an editing key.
EditCommand EditCommandForKey(KeyPlace place, EditKey key, KeyModifiers modifiers, bool dragging);

// What a drop would do to the show order.
enum class DropEffect {
    None,    // nothing: the drop is refused
    Insert,  // a copy of the dragged lstLeft entry goes to the mark, as Add puts it
    Move,    // the dragged lstRight entry goes to the mark
    Remove,  // the dragged lstRight entry leaves the show order, as Remove takes it
};

// The insertion mark in lstRight (the position a dropped entry goes before) for the pointer over
// entry `row`, in its lower half or not; -1 for a pointer inside the list below its last entry.
// Never past the placeholder entry: `count` is lstRight's ListCount.
int DropMark(int row, bool lowerHalf, int count);

// The position the entry dragged from `from` ends at when dropped at `mark` within the same list:
// the mark counts the entry itself, which leaves its place first.
int MoveTarget(int from, int mark);

}  // namespace splash
