/*
 * Computes where a dragged entry would land and what the user sees meanwhile, from the arguments
 * alone.
 */
#include "app/Drops.h"

#include <algorithm>

namespace splash {

int DropMark(OrderList target, int row, bool lowerHalf, int count) {
    if (target == OrderList::lstLeft) {
        return 0;
    }
    // With count 4 the placeholder is 3, so the lower half of row 3 gives 3, not 4. An empty list
    // gives 0.
    const int placeholder = std::max(count - 1, 0);
    if (row < 0) {
        return placeholder;
    }
    return std::min(lowerHalf ? row + 1 : row, placeholder);
}

int MoveTarget(int from, int mark) {
    // From 1, mark 3 ends at 2; marks 1 and 2 both leave the entry in place.
    return mark > from ? mark - 1 : mark;
}

DropFeedback FeedbackFor(DropEffect effect, OrderList target, int mark) {
    DropFeedback feedback;
    switch (effect) {
        case DropEffect::Insert:
            feedback.cursor = DropCursor::Copy;
            break;
        case DropEffect::Move:
        case DropEffect::Remove:
            feedback.cursor = DropCursor::Move;
            break;
        case DropEffect::None:
            break;
    }
    if (target == OrderList::lstRight &&
        (effect == DropEffect::Insert || effect == DropEffect::Move)) {
        feedback.mark = mark;
    }
    return feedback;
}

}  // namespace splash
