/*
 * Runs the shared list box contract against FakeListBox, then tests what the fake adds for other
 * tests: playing user clicks and keeping the selection on its entry while the list changes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/ListBoxContract.h"
#include "tests/fakes/FakeListBox.h"

namespace splash {
namespace testing {

struct FakeListBoxMaker {
    static std::unique_ptr<ListBox> Make() { return std::make_unique<FakeListBox>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, ListBoxContract, FakeListBoxMaker);

}  // namespace testing

namespace {

TEST(FakeListBox, PlaysTheUserClickAndDoubleClick) {
    FakeListBox list;
    int clicks = 0;
    int dblClicks = 0;
    // Neither an index nor the -1 of no selection, so a handler that never ran shows up.
    int selectedAtDblClick = -2;
    list.OnClick([&] { ++clicks; });
    list.OnDblClick([&] {
        ++dblClicks;
        selectedAtDblClick = list.ListIndex();
    });
    list.AddItems({{"a", 0}, {"b", 0}});

    list.UserClick(1);
    EXPECT_EQ(clicks, 1);
    // A double click also raises a click, and the selection has already moved when the double
    // click handler runs.
    list.UserDblClick(0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dblClicks, 1);
    EXPECT_EQ(selectedAtDblClick, 0);
    EXPECT_EQ(list.clickCount, 2);
    EXPECT_EQ(list.dblClickCount, 1);
}

TEST(FakeListBox, SelectionFollowsItsEntry) {
    FakeListBox list;
    list.AddItems({{"a", 0}, {"b", 0}, {"c", 0}});
    list.SetListIndex(1);
    list.AddItem({"top", 0}, 0);
    EXPECT_EQ(list.ListIndex(), 2);
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 1);
    // Removing the selected entry itself clears the selection; it does not pass to a neighbour.
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), -1);
}

}  // namespace
}  // namespace splash
