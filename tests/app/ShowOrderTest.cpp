/*
 * Checks the order itself, without list boxes: positional changes, the entry limit, the reset and
 * the undo history. A successful operation returns an OrderChange that describes what to show, and
 * a refused one returns nullopt and must leave entries, selection and history alone. The tests
 * therefore compare the returned change as well as the resulting state. Entries are image numbers
 * from 1, closed by a 0 for the placeholder.
 */
#include "app/ShowOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace splash {
namespace {

using Change = std::optional<OrderChange>;
using K = OrderChange::Kind;

// Images 1 to 3 to choose from; the order `images` and the placeholder entry, `selected`
// selected.
ShowOrder Arranged(const std::vector<std::int32_t>& images, int selected) {
    ShowOrder order;
    order.Start(3, images);
    // Selecting is no undoable step; the refused rows below rely on this when they expect
    // CanUndo() to be false.
    order.Select(selected);
    return order;
}

// One operation on a fresh order, with the change it must report and the state it must leave.
struct PositionCase {
    const char* name;
    std::vector<std::int32_t> order;
    int selected;
    std::function<Change(ShowOrder&)> operation;
    Change change;                            // nullopt: refused
    std::vector<std::int32_t> expectedOrder;  // without the placeholder entry
    int expectedSelected;
};

TEST(ShowOrder, PositionalOperationsTheirSelectionAndTheirGuards) {
    using O = ShowOrder;
    // Both arguments are evaluated before the call, so both attempts are made; the result is
    // nullopt only if both were refused.
    const auto either = [](Change a, Change b) { return a ? a : b; };
    // An OrderChange lists its kind, the position an entry leaves, the position it arrives at and
    // the selection afterwards, with -1 where a position does not apply. Inserting at the
    // placeholder of {1, 2} gives {Insert, -1, 2, 3}: the image lands at 2, the placeholder moves
    // to 3 and is selected, so a further insert there appends again.
    const PositionCase cases[] = {
        {"insert at the top",
         {1, 2},
         2,
         [](O& o) { return o.Insert(2, 0); },
         OrderChange{K::Insert, -1, 0, 0},
         {3, 1, 2},
         0},
        {"insert in the middle selects the new entry",
         {1, 2},
         0,
         [](O& o) { return o.Insert(2, 1); },
         OrderChange{K::Insert, -1, 1, 1},
         {1, 3, 2},
         1},
        {"insert at the placeholder appends and selects the placeholder",
         {1, 2},
         0,
         [](O& o) { return o.Insert(0, 2); },
         OrderChange{K::Insert, -1, 2, 3},
         {1, 2, 1},
         3},
        {"insert into an empty order",
         {},
         0,
         [](O& o) { return o.Insert(1, 0); },
         OrderChange{K::Insert, -1, 0, 1},
         {2},
         1},
        {"insert below the placeholder is refused",
         {1, 2},
         0,
         [](O& o) { return o.Insert(0, 3); },
         std::nullopt,
         {1, 2},
         0},
        {"insert at a negative position is refused",
         {1},
         0,
         [](O& o) { return o.Insert(0, -1); },
         std::nullopt,
         {1},
         0},
        {"insert of no image is refused",
         {1},
         0,
         [&](O& o) { return either(o.Insert(3, 0), o.Insert(-1, 0)); },
         std::nullopt,
         {1},
         0},
        {"remove in the middle selects the next entry",
         {1, 2, 3},
         0,
         [](O& o) { return o.Remove(1); },
         OrderChange{K::Remove, 1, -1, 1},
         {1, 3},
         1},
        {"remove the last image selects the placeholder",
         {1, 2},
         0,
         [](O& o) { return o.Remove(1); },
         OrderChange{K::Remove, 1, -1, 1},
         {1},
         1},
        {"remove the placeholder is refused",
         {1, 2},
         0,
         [](O& o) { return o.Remove(2); },
         std::nullopt,
         {1, 2},
         0},
        {"remove of no entry is refused",
         {1, 2},
         1,
         [&](O& o) { return either(o.Remove(-1), o.Remove(3)); },
         std::nullopt,
         {1, 2},
         1},
        {"move down past two entries",
         {1, 2, 3},
         1,
         [](O& o) { return o.Move(0, 2); },
         OrderChange{K::Move, 0, 2, 2},
         {2, 3, 1},
         2},
        {"move up to the top",
         {1, 2, 3},
         1,
         [](O& o) { return o.Move(2, 0); },
         OrderChange{K::Move, 2, 0, 0},
         {3, 1, 2},
         0},
        {"move onto the placeholder is refused",
         {1, 2, 3},
         0,
         [](O& o) { return o.Move(0, 3); },
         std::nullopt,
         {1, 2, 3},
         0},
        {"move of the placeholder is refused",
         {1, 2, 3},
         3,
         [](O& o) { return o.Move(3, 0); },
         std::nullopt,
         {1, 2, 3},
         3},
        {"move to its own place is refused",
         {1, 2, 3},
         1,
         [](O& o) { return o.Move(1, 1); },
         std::nullopt,
         {1, 2, 3},
         1},
        {"move from no entry is refused",
         {1, 2},
         0,
         [&](O& o) { return either(o.Move(-1, 0), o.Move(0, -1)); },
         std::nullopt,
         {1, 2},
         0},
        {"reset puts every image in once",
         {3},
         1,
         [](O& o) { return Change(o.Reset()); },
         OrderChange{K::Refill, -1, -1, 0},
         {1, 2, 3},
         0},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOrder order = Arranged(c.order, c.selected);
        // The operation changes `order` in place, so the checks below see the state after it.
        EXPECT_EQ(c.operation(order), c.change);

        std::vector<std::int32_t> expected = c.expectedOrder;
        expected.push_back(0);
        EXPECT_EQ(order.Entries(), expected);
        EXPECT_EQ(order.Selected(), c.expectedSelected);
        EXPECT_EQ(order.CanUndo(), c.change.has_value()) << "a change is a step, a refusal none";
    }
}

TEST(ShowOrder, InsertStopsAt256EntriesAndResetIsNotBound) {
    ShowOrder order = Arranged({}, 0);
    // An engaged optional counts as true whatever change it holds, so the loop runs until the
    // first refusal.
    while (order.Insert(0, 0)) {
    }
    // Count() includes the placeholder, so it takes up one of the allowed entries.
    EXPECT_EQ(order.Count(), kMaxShowOrderEntries);
    EXPECT_FALSE(order.CanInsert(0, 0));
    EXPECT_TRUE(order.Remove(0));
    EXPECT_TRUE(order.CanInsert(1, order.Count() - 1));

    // Reset takes in all images whatever their number: 300 of them and the placeholder make 301
    // entries, more than Insert would build up.
    ShowOrder many;
    many.Start(300, {});
    many.Reset();
    EXPECT_EQ(many.Count(), 301);
}

// The entries run {3, 1}, {2, 3, 1}, {3, 1, 2}, {1, 2} and {1, 2, 3}, with the selection at 1, 0,
// 2, 0 and 0.
TEST(ShowOrder, UndoAndRedoTakeBackEveryKindOfChangeWithItsSelection) {
    ShowOrder order = Arranged({3, 1}, 1);
    const auto before = order.Entries();
    ASSERT_TRUE(order.Insert(1, 0));
    ASSERT_TRUE(order.Move(0, 2));
    ASSERT_TRUE(order.Remove(0));
    order.Reset();
    const auto after = order.Entries();

    // Each undo shows the change that takes its step back.
    const std::vector<OrderChange> undone = {
        {K::Refill, -1, -1, 0}, {K::Insert, -1, 0, 2}, {K::Move, 2, 0, 0}, {K::Remove, 0, -1, 1}};
    // Steps come back newest first with kind and positions turned round: the removal at 0 returns
    // as an insert at 0 with selection 2, and the move from 0 to 2 as a move from 2 to 0. Undoing
    // the reset is reported as a refill, like the reset itself.
    for (const OrderChange& change : undone) {
        EXPECT_EQ(order.Undo(), change);
    }
    // Four changes made four steps; a further undo finds nothing and reports no change.
    EXPECT_FALSE(order.Undo());
    EXPECT_EQ(order.Entries(), before);
    EXPECT_EQ(order.Selected(), 1);
    while (order.Redo()) {
    }
    EXPECT_EQ(order.Entries(), after);
    EXPECT_EQ(order.Selected(), 0);
}

// The returned change and the recorded step are separate: a reset that alters nothing still tells
// the caller to refill its list, but leaves nothing to undo.
TEST(ShowOrder, AResetOfTheDefaultOrderIsNoStepButStillAChange) {
    ShowOrder order = Arranged({1, 2, 3}, 0);
    EXPECT_EQ(order.Reset(), (OrderChange{K::Refill, -1, -1, 0}));
    EXPECT_FALSE(order.CanUndo());
    // Moves the selection away from 0. The next reset leaves the entries as they are but brings
    // the selection back, and that alone makes it a step.
    order.Select(2);
    order.Reset();
    EXPECT_TRUE(order.CanUndo()) << "the selection was elsewhere";
}

// Inserting image 2 gives {2, 1}, the undo returns to {1}, and inserting image 3 gives {3, 1}. The
// undone insert must be gone then, as its recorded step belongs to an order that was left behind.
TEST(ShowOrder, AChangeAfterAnUndoDropsWhatCouldBeRedone) {
    ShowOrder order = Arranged({1}, 0);
    ASSERT_TRUE(order.Insert(1, 0));
    ASSERT_TRUE(order.Undo());
    ASSERT_TRUE(order.CanRedo());
    ASSERT_TRUE(order.Insert(2, 0));
    EXPECT_FALSE(order.CanRedo());
    EXPECT_EQ(order.Entries(), (std::vector<std::int32_t>{3, 1, 0}));
}

}  // namespace
}  // namespace splash
