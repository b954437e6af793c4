#pragma once

#include <optional>

#include "app/OrderList.h"

namespace splash {

// The drags that edit the show order, as the window's logic sees them. A program turns its
// toolkit's drag events into these terms and does what comes back; it decides nothing itself.

// What a drop would do to the show order.
enum class DropEffect {
    None,    // nothing: the drop is refused
    Insert,  // a copy of the dragged lstLeft entry goes to the mark, as Add puts it
    Move,    // the dragged lstRight entry goes to the mark
    Remove,  // the dragged lstRight entry leaves the show order, as Remove takes it
};

// Where a drop onto `target` goes, for the pointer over entry `row` (-1: inside the list below
// its last entry), in that entry's lower half or not. On lstRight it is the insertion mark, the
// position the dropped entry goes before, never past the placeholder entry (`count` is
// lstRight's ListCount); on lstLeft, where a drop only removes, it is always 0.
int DropMark(OrderList target, int row, bool lowerHalf, int count);

// The position the entry dragged from `from` ends at when dropped at `mark` within the same list:
// the mark counts the entry itself, which leaves its place first.
int MoveTarget(int from, int mark);

// The pointer's shape, which says what a drop there would do.
enum class DropCursor { Copy, Move, Refused };

// What the user sees while a drag with `effect` is over `target` at `mark`: the insertion mark,
// shown only in lstRight and only where the drop would put the entry (an insert or a move), and
// the pointer, a copy for an insert and a move for a move or a removal.
struct DropFeedback {
    std::optional<int> mark;
    DropCursor cursor = DropCursor::Refused;
    bool operator==(const DropFeedback&) const = default;
};
DropFeedback FeedbackFor(DropEffect effect, OrderList target, int mark);

// Where a drag is, as a program sees it: over `target`, the pointer on entry `row` (-1: inside
// the list below its last entry), in that entry's lower half or not.
struct DragPoint {
    OrderList target;
    int row;
    bool lowerHalf;
};

// What the window's logic answers a drag over a point: the mark a drop there goes to, what it
// would do, and what the user sees meanwhile.
struct DragAnswer {
    int mark = 0;
    DropEffect effect = DropEffect::None;
    DropFeedback feedback;
    bool operator==(const DragAnswer&) const = default;
};

}  // namespace splash
