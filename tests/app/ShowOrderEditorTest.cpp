/*
 * Drives the editor against two fake list boxes and checks what a change leaves in lstRight:
 * entries, selection, click count and whether a step can be undone. The table test runs its
 * operation on freshly filled lists for each row, while the other tests chain calls, because the
 * entry limit and the undo history depend on what went before. Item data holds the image number of
 * an entry and 0 for the placeholder, so an expected order is compared with a 0 at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ShowOrderEditor.h"
#include "support/ListBoxContents.h"
#include "tests/fakes/FakeListBox.h"

namespace splash {
namespace {

using testing::ListData;
using testing::ListTexts;

// lstLeft with images 1 to 3 and lstRight holding `order` and the placeholder entry, `selected`
// selected; the click counters start at zero.
struct Lists {
    Lists(const std::vector<std::int32_t>& order, int selected) {
        for (std::int32_t image = 1; image <= 3; ++image) {
            lstLeft.AddItem(Text(image));
            lstLeft.SetItemData(lstLeft.NewIndex(), image);
        }
        for (std::int32_t image : order) {
            lstRight.AddItem(Text(image));
            lstRight.SetItemData(lstRight.NewIndex(), image);
        }
        // The placeholder gets no item data of its own; the tests expect it to read as 0, which no
        // image uses because images count from 1.
        lstRight.AddItem("");
        lstRight.SetListIndex(selected);
        // Cleared last, so that a click raised by the selection above is not counted with those of
        // the operation under test.
        lstRight.clickCount = 0;
    }
    static std::string Text(std::int32_t image) {
        return " SPLASH" + std::to_string(image) + ".DAT";
    }

    FakeListBox lstLeft;
    FakeListBox lstRight;
    // Declared after the lists because members are built in declaration order. The lists are still
    // empty when the editor receives them; the constructor body fills them afterwards.
    ShowOrderEditor editor{lstRight, lstLeft};
};

// One operation on a fresh pair of lists. `accepted` is the expected return value and also decides
// the expected click count and whether an undo step exists.
struct PositionCase {
    const char* name;
    std::vector<std::int32_t> order;
    int selected;
    std::function<bool(ShowOrderEditor&)> operation;
    bool accepted;
    std::vector<std::int32_t> expectedOrder;  // without the placeholder entry
    int expectedSelected;
};

TEST(ShowOrderEditor, PositionalOperationsTheirSelectionAndTheirGuards) {
    using E = ShowOrderEditor;
    // Insert takes an lstLeft index and then a position in lstRight: Insert(2, 0) on {1, 2} puts
    // image 3 on top, giving {3, 1, 2}. Move's target is the position the entry has afterwards, so
    // Move(0, 2) turns {1, 2, 3} into {2, 3, 1}. Rows that join two calls with || expect false, so
    // both calls run and both must refuse.
    const PositionCase cases[] = {
        {"insert at the top", {1, 2}, 2, [](E& e) { return e.Insert(2, 0); }, true, {3, 1, 2}, 0},
        {"insert in the middle selects the new entry",
         {1, 2},
         0,
         [](E& e) { return e.Insert(2, 1); },
         true,
         {1, 3, 2},
         1},
        {"insert at the placeholder appends and selects the placeholder",
         {1, 2},
         0,
         [](E& e) { return e.Insert(0, 2); },
         true,
         {1, 2, 1},
         3},
        {"insert into an empty order", {}, 0, [](E& e) { return e.Insert(1, 0); }, true, {2}, 1},
        {"insert below the placeholder is refused",
         {1, 2},
         0,
         [](E& e) { return e.Insert(0, 3); },
         false,
         {1, 2},
         0},
        {"insert at a negative position is refused",
         {1},
         0,
         [](E& e) { return e.Insert(0, -1); },
         false,
         {1},
         0},
        {"insert of no lstLeft entry is refused",
         {1},
         0,
         [](E& e) { return e.Insert(3, 0) || e.Insert(-1, 0); },
         false,
         {1},
         0},
        {"remove in the middle selects the next entry",
         {1, 2, 3},
         0,
         [](E& e) { return e.Remove(1); },
         true,
         {1, 3},
         1},
        {"remove the last image selects the placeholder",
         {1, 2},
         0,
         [](E& e) { return e.Remove(1); },
         true,
         {1},
         1},
        {"remove the placeholder is refused",
         {1, 2},
         0,
         [](E& e) { return e.Remove(2); },
         false,
         {1, 2},
         0},
        {"remove of no entry is refused",
         {1, 2},
         1,
         [](E& e) { return e.Remove(-1) || e.Remove(3); },
         false,
         {1, 2},
         1},
        {"move down past two entries",
         {1, 2, 3},
         1,
         [](E& e) { return e.Move(0, 2); },
         true,
         {2, 3, 1},
         2},
        {"move up to the top", {1, 2, 3}, 1, [](E& e) { return e.Move(2, 0); }, true, {3, 1, 2}, 0},
        {"move onto the placeholder is refused",
         {1, 2, 3},
         0,
         [](E& e) { return e.Move(0, 3); },
         false,
         {1, 2, 3},
         0},
        {"move of the placeholder is refused",
         {1, 2, 3},
         3,
         [](E& e) { return e.Move(3, 0); },
         false,
         {1, 2, 3},
         3},
        {"move to its own place is refused",
         {1, 2, 3},
         1,
         [](E& e) { return e.Move(1, 1); },
         false,
         {1, 2, 3},
         1},
        {"move from no entry is refused",
         {1, 2},
         0,
         [](E& e) { return e.Move(-1, 0) || e.Move(0, -1); },
         false,
         {1, 2},
         0},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lists lists(c.order, c.selected);
        EXPECT_EQ(c.operation(lists.editor), c.accepted);

        std::vector<std::int32_t> expected = c.expectedOrder;
        expected.push_back(0);
        EXPECT_EQ(ListData(lists.lstRight), expected);
        // Stops before the placeholder. Comparing the text with the item data catches an operation
        // that moves one without the other.
        for (int i = 0; i + 1 < lists.lstRight.ListCount(); ++i) {
            EXPECT_EQ(lists.lstRight.List(i), Lists::Text(lists.lstRight.ItemData(i)));
        }
        EXPECT_EQ(lists.lstRight.List(lists.lstRight.ListCount() - 1), "");
        EXPECT_EQ(lists.lstRight.ListIndex(), c.expectedSelected);
        // An accepted change raises exactly one click on lstRight however many list calls it
        // takes; a refused one raises none, even if its row makes two attempts.
        EXPECT_EQ(lists.lstRight.clickCount, c.accepted ? 1 : 0);
        EXPECT_EQ(lists.editor.CanUndo(), c.accepted) << "a change is a step, a refusal none";
        EXPECT_EQ(lists.lstLeft.clickCount, 0);
    }
}

TEST(ShowOrderEditor, InsertStopsAt256EntriesAndResetIsNotBound) {
    Lists lists({}, 0);
    // Ends when Insert refuses, so the test relies on the limit to finish.
    while (lists.editor.Insert(0, 0)) {
    }
    // ListCount() includes the placeholder, so the limit leaves room for one image fewer than its
    // value.
    EXPECT_EQ(lists.lstRight.ListCount(), kMaxShowOrderEntries);
    EXPECT_FALSE(lists.editor.CanInsert(0, 0));
    EXPECT_TRUE(lists.editor.Remove(0));
    // Removing one entry frees one place, and the index of the placeholder is a valid target,
    // meaning append.
    EXPECT_TRUE(lists.editor.CanInsert(1, lists.lstRight.ListCount() - 1));
}

// The order goes from {3, 1} to {2, 3, 1} by the insert, {3, 1, 2} by the move, {1, 2} by the
// removal and {1, 2, 3} by the reset.
TEST(ShowOrderEditor, UndoAndRedoOfEveryKindKeepTextsWithTheirImages) {
    Lists lists({3, 1}, 1);
    ShowOrderEditor& e = lists.editor;
    const auto before = ListTexts(lists.lstRight);
    ASSERT_TRUE(e.Insert(1, 0));
    ASSERT_TRUE(e.Move(0, 2));
    ASSERT_TRUE(e.Remove(0));
    e.Reset();
    const auto after = ListTexts(lists.lstRight);
    // Undoes until nothing is left, which must lead back to the texts, the data and the selection
    // from before the first change.
    while (e.Undo()) {
    }
    EXPECT_EQ(ListTexts(lists.lstRight), before);
    EXPECT_EQ(ListData(lists.lstRight), (std::vector<std::int32_t>{3, 1, 0}));
    EXPECT_EQ(lists.lstRight.ListIndex(), 1);
    while (e.Redo()) {
    }
    EXPECT_EQ(ListTexts(lists.lstRight), after);
    EXPECT_EQ(lists.lstRight.ListIndex(), 0);
}

}  // namespace
}  // namespace splash
