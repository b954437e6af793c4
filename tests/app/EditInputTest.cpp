/*
 * Checks how keys and drags edit the show order, from the single decision up to the contents of
 * the lists. EditCommandForKey, DropMark, MoveTarget and FeedbackFor are called with plain values,
 * while RunEditCommand, DropEffectOf, DragOver, Drop and DropAt run on the form inside a
 * FormHarness. Except for the test of a full order, the form starts from the order 1, 2: entries 0
 * and 1 hold those images and entry 2 is the placeholder, whose data is 0. A row that changes the
 * order gets a harness of its own; rows that only ask a question share one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Drops.h"
#include "app/Keys.h"
#include "support/FormHarness.h"
#include "support/ListBoxContents.h"

namespace splash {
namespace {

using testing::FormHarness;
using testing::ListData;

// The four inputs of EditCommandForKey and the command they must give; the name only labels a
// failure.
struct KeyCase {
    const char* name;
    KeyPlace place;
    Key key;
    KeyModifiers modifiers;
    bool dragging;
    EditCommand expected;
};

// Loads the window on the images 1 to 3 with the show order 1, 2 (and the placeholder entry).
void LoadThreeImagesInTheOrderOneTwo(FormHarness& h) {
    // The images and the settings file have to be in place before Load, which fills both lists
    // from them.
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"});
    // The 0 in Sequence3 ends the order, so image 3 is available in lstLeft but not shown in
    // lstRight.
    h.WriteIni(
        "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=1\r\nSequence2=2\r\n"
        "Sequence3=0\r\n");
    h.Load();
}

// The fields stand in the order Ctrl, Shift, Alt, so the middle one alone is Shift.
constexpr KeyModifiers kShift{false, true, false};
constexpr KeyModifiers kCtrlAlt{true, false, true};
constexpr KeyModifiers kAltShift{false, true, true};

// Modifiers must match exactly: Ctrl+Up and Alt+Up both move, but Ctrl+Alt+Up does nothing.
// Insert, Delete and the arrows depend on the list that has the focus, undo and redo do not.
// During a drag the editing keys tried here are dead and only Escape gives a command, with or
// without Shift but not with Alt.
TEST(EditKeys, EachKeyInEachPlace) {
    using K = Key;
    using P = KeyPlace;
    using C = EditCommand;
    const KeyCase cases[] = {
        {"Insert in lstLeft adds", P::lstLeft, K::Insert, kNoModifier, false, C::Add},
        {"Ctrl+Right in lstLeft adds", P::lstLeft, K::Right, kCtrl, false, C::Add},
        {"Right alone in lstLeft is the list's", P::lstLeft, K::Right, kNoModifier, false, C::None},
        {"Shift+Insert in lstLeft is no add", P::lstLeft, K::Insert, kShift, false, C::None},
        {"Insert in lstRight is nothing", P::lstRight, K::Insert, kNoModifier, false, C::None},
        {"Insert on a button is nothing", P::Other, K::Insert, kNoModifier, false, C::None},
        {"Delete in lstRight removes", P::lstRight, K::Delete, kNoModifier, false, C::Remove},
        {"Ctrl+Left in lstRight removes", P::lstRight, K::Left, kCtrl, false, C::Remove},
        {"Delete in lstLeft is nothing", P::lstLeft, K::Delete, kNoModifier, false, C::None},
        {"Ctrl+Left in lstLeft is nothing", P::lstLeft, K::Left, kCtrl, false, C::None},
        {"Ctrl+Up in lstRight moves up", P::lstRight, K::Up, kCtrl, false, C::Up},
        {"Alt+Up in lstRight moves up", P::lstRight, K::Up, kAlt, false, C::Up},
        {"Ctrl+Down in lstRight moves down", P::lstRight, K::Down, kCtrl, false, C::Down},
        {"Alt+Down in lstRight moves down", P::lstRight, K::Down, kAlt, false, C::Down},
        {"Up alone in lstRight is the list's", P::lstRight, K::Up, kNoModifier, false, C::None},
        {"Ctrl+Alt+Up is nothing", P::lstRight, K::Up, kCtrlAlt, false, C::None},
        {"Alt+Shift+Down is nothing", P::lstRight, K::Down, kAltShift, false, C::None},
        {"Ctrl+Up in lstLeft is nothing", P::lstLeft, K::Up, kCtrl, false, C::None},
        {"Ctrl+Z undoes in lstRight", P::lstRight, K::Z, kCtrl, false, C::Undo},
        {"Ctrl+Z undoes in lstLeft", P::lstLeft, K::Z, kCtrl, false, C::Undo},
        {"Ctrl+Z undoes on a button", P::Other, K::Z, kCtrl, false, C::Undo},
        {"Ctrl+Y redoes", P::Other, K::Y, kCtrl, false, C::Redo},
        {"Ctrl+Shift+Z redoes", P::lstLeft, K::Z, kCtrlShift, false, C::Redo},
        {"Z alone is type-ahead", P::lstLeft, K::Z, kNoModifier, false, C::None},
        {"Alt+Z is nothing", P::Other, K::Z, kAlt, false, C::None},
        {"Escape is not an editing key", P::lstRight, K::Escape, kNoModifier, false, C::None},
        {"other keys are the toolkit's", P::lstRight, K::Other, kCtrl, false, C::None},
        {"Escape during a drag cancels it", P::lstRight, K::Escape, kNoModifier, true,
         C::CancelDrag},
        {"Shift+Escape during a drag cancels it", P::lstLeft, K::Escape, kShift, true,
         C::CancelDrag},
        {"Alt+Escape during a drag is no cancel", P::lstLeft, K::Escape, kAlt, true, C::None},
        {"Delete during a drag is nothing", P::lstRight, K::Delete, kNoModifier, true, C::None},
        {"Ctrl+Z during a drag is nothing", P::Other, K::Z, kCtrl, true, C::None},
    };
    for (const KeyCase& c : cases) {
        // The loop goes on after a failed row, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditCommandForKey(c.place, c.key, c.modifiers, c.dragging), c.expected);
    }
}

// Guards the binding table itself, so a binding added later is checked without a new row. First
// each binding must give its own command at its own place with no drag under way; then no second
// binding may answer the same press.
TEST(EditKeys, EveryBindingIsReachableAndNoneIsAmbiguous) {
    for (const EditKeyBinding& binding : kEditKeyBindings) {
        EXPECT_EQ(EditCommandForKey(binding.place, binding.key, binding.modifiers, false),
                  binding.command);
        // Counts the bindings that would answer this press, this one included, which is why the
        // right result is 1 and not 0.
        int sameKey = 0;
        for (const EditKeyBinding& other : kEditKeyBindings) {
            // A binding placed at Other overlaps with those in either list. If Ctrl+Z were bound
            // at Other and again at lstLeft, both bindings would count 2 and fail.
            sameKey += other.key == binding.key && other.modifiers == binding.modifiers &&
                       (other.place == binding.place || other.place == KeyPlace::Other ||
                        binding.place == KeyPlace::Other);
        }
        EXPECT_EQ(sameKey, 1);
    }
}

// Add puts the image before the selected entry and selects it, so 1, 2 becomes 3, 1, 2 with entry
// 0 selected. Down carries the selection along to entry 1. Up on the first entry has nowhere to go
// and changes nothing, as do None and CancelDrag.
TEST(EditKeys, CommandsRunTheButtonsAndTheHistory) {
    struct Row {
        EditCommand command;
        std::vector<std::int32_t> order;
        int selected;
    };
    // From the order 1, 2 with entry 0 selected and lstLeft's image 3 selected;
    // Undo after a Reset that was undone and redone, Redo after one that was
    // undone.
    const Row rows[] = {
        {EditCommand::Add, {3, 1, 2, 0}, 0}, {EditCommand::Remove, {2, 0}, 0},
        {EditCommand::Down, {2, 1, 0}, 1},   {EditCommand::Up, {1, 2, 0}, 0},
        {EditCommand::None, {1, 2, 0}, 0},   {EditCommand::CancelDrag, {1, 2, 0}, 0},
        {EditCommand::Undo, {1, 2, 0}, 0},   {EditCommand::Redo, {1, 2, 3, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.command));
        // A fresh window for each row, because the command changes both the order and its history.
        FormHarness h;
        LoadThreeImagesInTheOrderOneTwo(h);
        // Row 2 of lstLeft is image 3, the one that Add inserts.
        h.lstLeft.UserClick(2);
        // Undo and Redo need a step to act on. Reset supplies it by turning the order 1, 2 into 1,
        // 2, 3.
        if (row.command == EditCommand::Undo || row.command == EditCommand::Redo) {
            h.form->cmdReset_Click();
            // Now the order is 1, 2 again with the Reset ready to be redone, which is the state
            // the Redo row needs.
            h.form->Undo();
            // For the Undo row the Reset is put back, so the order is 1, 2, 3 and the command
            // under test has to return it to 1, 2.
            if (row.command == EditCommand::Undo) {
                h.form->Redo();
            }
        }
        h.form->RunEditCommand(row.command);
        EXPECT_EQ(ListData(h.lstRight), row.order);
        EXPECT_EQ(h.lstRight.ListIndex(), row.selected);
    }
}

// A mark is the index of the entry that the gap lies before. The upper half of entry r gives r and
// the lower half r + 1, limited to count - 1, the placeholder's index. With 4 entries, the lower
// half of entry 3 would give 4 and is held at 3. Row -1 means that the pointer is on no entry and
// gives the last allowed gap, which is 0 when the placeholder is alone.
TEST(DropMark, TheGapNearestThePointerNeverPastThePlaceholder) {
    struct Row {
        const char* name;
        int row;
        bool lowerHalf;
        int count;
        int expected;
    };
    const Row rows[] = {
        {"upper half of the first entry", 0, false, 4, 0},
        {"lower half of the first entry", 0, true, 4, 1},
        {"upper half of the placeholder", 3, false, 4, 3},
        {"lower half of the placeholder", 3, true, 4, 3},
        {"lower half of the last image", 2, true, 4, 3},
        {"below the last entry", -1, false, 4, 3},
        {"a list of only the placeholder", -1, true, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DropMark(OrderList::lstRight, r.row, r.lowerHalf, r.count), r.expected);
    }
    // The same point over lstRight would give 3; over lstLeft the position does not count.
    EXPECT_EQ(DropMark(OrderList::lstLeft, 2, true, 4), 0) << "a drop on lstLeft only removes";
}

// The mark is counted while the moved entry is still in the list. Taking entry 3 out shifts the
// later gaps down by one, so mark 5 becomes index 4, while marks before the entry stay as they
// are. Marks 3 and 4 are the gaps on either side of the entry, and both give its own index 3.
TEST(DropMark, AMovedEntryLeavesItsPlaceFirst) {
    EXPECT_EQ(MoveTarget(3, 0), 0);
    EXPECT_EQ(MoveTarget(3, 3), 3);
    EXPECT_EQ(MoveTarget(3, 4), 3);
    EXPECT_EQ(MoveTarget(3, 5), 4);
}

// Takes the effect and the feedback apart: the form decides what a drop would do, and FeedbackFor
// turns that decision into a mark and a pointer. An entry dragged from 0 to mark 1 is refused
// because MoveTarget would leave it at 0. A removal shows the move pointer but no mark.
TEST(Drops, WhatEachDropWouldDo) {
    struct Row {
        const char* name;
        OrderList source;
        int row;
        OrderList target;
        int mark;
        DropEffect expected;
        // What the user sees meanwhile: the mark (only where the entry would go)
        // and the pointer, a copy for an insert and a move for a move or a removal.
        DropFeedback feedback;
    };
    using enum OrderList;
    using D = DropEffect;
    constexpr DropCursor kCopy = DropCursor::Copy;
    constexpr DropCursor kMove = DropCursor::Move;
    const DropFeedback kRefused{std::nullopt, DropCursor::Refused};  // and no mark
    // lstLeft holds images 1 to 3; lstRight the order 1, 2 and the placeholder
    // entry.
    const Row rows[] = {
        {"an image onto lstRight inserts", lstLeft, 1, lstRight, 0, D::Insert, {0, kCopy}},
        {"an image at the placeholder inserts", lstLeft, 1, lstRight, 2, D::Insert, {2, kCopy}},
        {"an image past the placeholder is refused", lstLeft, 1, lstRight, 3, D::None, kRefused},
        {"an image back onto lstLeft is refused", lstLeft, 1, lstLeft, 0, D::None, kRefused},
        {"no image is refused", lstLeft, 3, lstRight, 0, D::None, kRefused},
        {"an entry within lstRight moves", lstRight, 0, lstRight, 2, D::Move, {2, kMove}},
        {"an entry to its own place is refused", lstRight, 0, lstRight, 1, D::None, kRefused},
        {"an entry onto lstLeft is removed", lstRight, 1, lstLeft, 0, D::Remove, {{}, kMove}},
        {"the placeholder cannot be dragged", lstRight, 2, lstLeft, 0, D::None, kRefused},
        {"the placeholder cannot be moved", lstRight, 2, lstRight, 0, D::None, kRefused},
    };
    // One window serves all rows, since asking for an effect must not change anything. If
    // DropEffectOf altered the order, later rows would no longer match.
    FormHarness h;
    LoadThreeImagesInTheOrderOneTwo(h);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const DropEffect effect = h.form->DropEffectOf(r.source, r.row, r.target, r.mark);
        EXPECT_EQ(effect, r.expected);
        // Feeds in the effect just returned, so a wrong effect usually fails here as well; look at
        // the check above first.
        EXPECT_EQ(FeedbackFor(effect, r.target, r.mark), r.feedback);
    }
    // Row 2 is a real image in lstLeft but the placeholder in lstRight, and -1 is no entry at all.
    EXPECT_TRUE(h.form->CanDrag(OrderList::lstLeft, 2));
    EXPECT_FALSE(h.form->CanDrag(OrderList::lstRight, 2));
    EXPECT_FALSE(h.form->CanDrag(OrderList::lstRight, -1));
}

// The cap counts the placeholder too, as the comparison with ListCount shows. An insert at the cap
// is refused, while a move keeps the count and stays allowed.
TEST(Drops, AnImageDroppedOnAFullOrderIsRefused) {
    FormHarness h;
    h.AddImages({"SPLASH1.DAT"});
    h.Load();
    // One image is enough, because the order may repeat it. The loop ends only if each click
    // really adds an entry.
    while (h.lstRight.ListCount() < kMaxShowOrderEntries) {
        h.form->cmdFromLeft_Click();
    }
    // Clears the counts left by the filling, so that the Click count below belongs to the drop
    // alone.
    h.ResetCounters();
    EXPECT_EQ(h.form->DropEffectOf(OrderList::lstLeft, 0, OrderList::lstRight, 0),
              DropEffect::None);
    // Drops in spite of the refusal: Drop has to hold the cap by itself and not rely on the caller
    // having asked first. Neither the count nor the selection may react.
    h.form->Drop(OrderList::lstLeft, 0, OrderList::lstRight, 0);
    EXPECT_EQ(h.lstRight.ListCount(), kMaxShowOrderEntries);
    EXPECT_EQ(h.lstRight.clickCount, 0);
    EXPECT_EQ(h.form->DropEffectOf(OrderList::lstRight, 0, OrderList::lstRight, 5),
              DropEffect::Move)
        << "moving works at the cap";
}

// A program hands each drag event over once, as the pointer is over an entry, and does what
// comes back: the mark, the effect and the feedback, all from one point.
TEST(Drops, ADragOverAPointIsAnsweredInOneCallAndDroppedThere) {
    using enum OrderList;
    // The point is the list, the entry under the pointer and whether the pointer is in its lower
    // half. The answer is the mark, the effect and the feedback.
    struct Row {
        const char* name;
        OrderList source;
        int row;
        DragPoint point;
        DragAnswer expected;
        std::vector<std::int32_t> afterDrop;  // lstRight's images, the placeholder included
    };
    // In the third row the lower half of entry 1 gives mark 2; with entry 0 taken out that becomes
    // index 1, so 1, 2 turns into 2, 1. A refused drag still carries its mark in the answer, 1 in
    // the last row, but the feedback shows none.
    const Row rows[] = {
        {"an image over the upper half of entry 1 goes before it",
         lstLeft,
         2,
         {lstRight, 1, false},
         {1, DropEffect::Insert, {1, DropCursor::Copy}},
         {1, 3, 2, 0}},
        {"an image below the last entry goes before the placeholder",
         lstLeft,
         0,
         {lstRight, -1, false},
         {2, DropEffect::Insert, {2, DropCursor::Copy}},
         {1, 2, 1, 0}},
        {"an entry over the lower half of the next one moves past it",
         lstRight,
         0,
         {lstRight, 1, true},
         {2, DropEffect::Move, {2, DropCursor::Move}},
         {2, 1, 0}},
        {"an entry over lstLeft is taken out",
         lstRight,
         1,
         {lstLeft, 0, true},
         {0, DropEffect::Remove, {std::nullopt, DropCursor::Move}},
         {1, 0}},
        {"an entry over its own place goes nowhere",
         lstRight,
         0,
         {lstRight, 0, true},
         {1, DropEffect::None, {std::nullopt, DropCursor::Refused}},
         {1, 2, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new window for each row, because DropAt changes the order.
        FormHarness h;
        LoadThreeImagesInTheOrderOneTwo(h);
        EXPECT_EQ(h.form->DragOver(r.source, r.row, r.point), r.expected);
        // Gets the same point as DragOver and not the mark from its answer, so the two must work
        // out the same place independently.
        h.form->DropAt(r.source, r.row, r.point);
        EXPECT_EQ(ListData(h.lstRight), r.afterDrop);
    }
}

}  // namespace
}  // namespace splash
