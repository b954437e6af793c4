/*
 * Finds the command for a key press in the binding table and computes drop positions, keeping no
 * state.
 */
#include "app/EditInput.h"

#include <algorithm>

namespace splash {

EditCommand EditCommandForKey(KeyPlace place, EditKey key, KeyModifiers modifiers, bool dragging) {
    if (dragging) {
        // Escape with Shift or Ctrl held still means "stop": the drag is the user's focus.
        return key == EditKey::Escape && !modifiers.alt ? EditCommand::CancelDrag
                                                        : EditCommand::None;
    }
    for (const EditKeyBinding& binding : kEditKeyBindings) {
        // The first matching row wins; a row for Other matches every place.
        if (binding.key == key && binding.modifiers == modifiers &&
            (binding.place == KeyPlace::Other || binding.place == place)) {
            return binding.command;
        }
    }
    return EditCommand::None;
}

int DropMark(int row, bool lowerHalf, int count) {
    // Held at 0 for an empty list, where count - 1 would be negative.
    const int placeholder = std::max(count - 1, 0);
    if (row < 0) {
        return placeholder;
    }
    return std::min(lowerHalf ? row + 1 : row, placeholder);
}

int MoveTarget(int from, int mark) {
    // From 0, mark 2 ends at 1; moving upwards, the mark is already the final position.
    return mark > from ? mark - 1 : mark;
}

}  // namespace splash
