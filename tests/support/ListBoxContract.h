/*
 * Drives one list through the ListBox interface and compares what reads back with literal
 * expectations. The fixture takes its list from Maker, hooks both events before the test body runs
 * and counts them in its own fields, so a test notes the count, acts, and compares. Rows of a
 * table share that list and those counters; each row therefore starts by clearing or replacing the
 * entries, and counts are compared as differences. Nothing runs until the suite is instantiated
 * with a Maker, and a new test must also be named in the registration at the end.
 */
#pragma once

// The list-box contract: one suite that every ListBox implementation passes, so that "assigning
// ListIndex raises Click" means the same in the fake and in each front end.
//
// To run it against an implementation, give a maker with a static Make() returning a
// std::unique_ptr<ListBox> to a fresh, empty list, then instantiate:
//
//     namespace splash::testing {
//     struct FakeMaker { static std::unique_ptr<ListBox> Make(); };
//     INSTANTIATE_TYPED_TEST_SUITE_P(Fake, ListBoxContract, FakeMaker);
//     }

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ListBox.h"
#include "support/ListBoxContents.h"

namespace splash::testing {

// Entries kept by their owner, for ListBox::ShowEntries.
class EntriesKeptElsewhere : public ListEntrySource {
public:
    explicit EntriesKeptElsewhere(std::vector<ListEntry> entries) : entries_(std::move(entries)) {}
    int Count() const override { return static_cast<int>(entries_.size()); }
    // The position is not checked: it must lie between 0 and Count() - 1, since indexing a vector
    // outside its range is undefined.
    ListEntry Entry(int position) const override {
        return entries_[static_cast<std::size_t>(position)];
    }

private:
    // Set once by the constructor and only read afterwards, so one source can be shown again and
    // again with the same contents.
    std::vector<ListEntry> entries_;
};

// GoogleTest builds a new fixture for each test, so the list and the counters start afresh per
// test, but not per table row.
template <typename Maker>
class ListBoxContract : public ::testing::Test {
protected:
    void SetUp() override {
        list_->OnClick([this] {
            ++clicks_;
            // Read while the handler runs, not after the assignment returns: a list that raised
            // Click before storing the new selection would record the old index here.
            selectionSeenByClick_.push_back(list_->ListIndex());
        });
        list_->OnDblClick([this] { ++dblClicks_; });
    }

    ListBox& List() { return *list_; }

    // Appends an entry for each text, one at a time, each carrying its position as ItemData.
    void Fill(const std::vector<std::string>& texts) {
        for (const auto& text : texts) {
            // The count before the insertion serves as both ItemData and position, so the third
            // text put into an empty list gets ItemData 2 at position 2. On a list that already
            // has entries the numbering goes on from there.
            list_->AddItem({text, list_->ListCount()}, list_->ListCount());
        }
    }

    std::vector<std::string> Texts() { return ListTexts(*list_); }
    std::vector<std::int32_t> Data() { return ListData(*list_); }

    int Clicks() const { return clicks_; }
    int DblClicks() const { return dblClicks_; }
    // The ListIndex that each Click handler saw, in order.
    const std::vector<int>& SelectionSeenByClick() const { return selectionSeenByClick_; }

private:
    // Made before SetUp runs, which dereferences it at once, so Make() must not return null.
    std::unique_ptr<ListBox> list_ = Maker::Make();
    int clicks_ = 0;
    int dblClicks_ = 0;
    // Grows by one with each Click through all rows of a test, so back() is the latest and is
    // valid only after at least one Click.
    std::vector<int> selectionSeenByClick_;
};

TYPED_TEST_SUITE_P(ListBoxContract);

TYPED_TEST_P(ListBoxContract, StartsEmptyWithNothingSelected) {
    EXPECT_EQ(this->List().ListCount(), 0);
    EXPECT_EQ(this->List().ListIndex(), -1);
}

TYPED_TEST_P(ListBoxContract, AddItemInsertsBeforeThePosition) {
    struct Row {
        const char* name;
        std::vector<std::string> start;
        int position;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"insert at the top", {"a", "b"}, 0, {"new", "a", "b"}},
        {"insert in the middle", {"a", "b"}, 1, {"a", "new", "b"}},
        {"insert at ListCount appends", {"a", "b"}, 2, {"a", "b", "new"}},
        {"insert into empty at 0", {}, 0, {"new"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& list = this->List();
        list.Clear();
        this->Fill(row.start);
        list.AddItem({"new", 42}, row.position);
        EXPECT_EQ(this->Texts(), row.expected);
        // The position passed in is where the new entry ends up: inserting at 1 into a, b gives a,
        // new, b, and List(1) is "new".
        EXPECT_EQ(list.List(row.position), "new");
        EXPECT_EQ(list.ItemData(row.position), 42);
    }
}

TYPED_TEST_P(ListBoxContract, KeepsTextsAsGiven) {
    // An empty text is still an entry, and leading or doubled spaces survive. The escapes are
    // UTF-8 for a two-byte and a three-byte character, so a list that stores another encoding has
    // to convert back to the same bytes.
    const std::vector<std::string> texts = {"", " SPLASH1.DAT", " Splash\xC3\x84\xE2\x82\xAC.dat",
                                            "  two  spaces  "};
    this->Fill(texts);
    EXPECT_EQ(this->Texts(), texts);
}

TYPED_TEST_P(ListBoxContract, ItemDataHoldsAnyThirtyTwoBitValueAndMovesWithItsEntry) {
    auto& list = this->List();
    list.AddItem({"a", std::numeric_limits<std::int32_t>::min()}, 0);
    list.AddItem({"b", 7}, 1);
    list.AddItem({"c", std::numeric_limits<std::int32_t>::max()}, 2);
    // Inserting at 1 pushes 7 and the maximum down one place, giving minimum, 0, 7, maximum; the
    // two extremes fail in a list that narrows the value or loses its sign.
    list.AddItem({"new", 0}, 1);
    EXPECT_EQ(this->Data(),
              (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(), 0, 7,
                                         std::numeric_limits<std::int32_t>::max()}));
    list.RemoveItem(0);
    EXPECT_EQ(this->Data(),
              (std::vector<std::int32_t>{0, 7, std::numeric_limits<std::int32_t>::max()}));
}

TYPED_TEST_P(ListBoxContract, RemoveItemMovesLaterEntriesUp) {
    struct Row {
        const char* name;
        int position;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"first", 0, {"b", "c"}},
        {"middle", 1, {"a", "c"}},
        {"last", 2, {"a", "b"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        this->List().Clear();
        this->Fill({"a", "b", "c"});
        this->List().RemoveItem(row.position);
        EXPECT_EQ(this->Texts(), row.expected);
    }
}

TYPED_TEST_P(ListBoxContract, ClearLeavesNoEntryAndNoSelection) {
    auto& list = this->List();
    this->Fill({"a", "b"});
    // Selected first, so that -1 after Clear shows the selection was dropped and not merely never
    // made.
    list.SetListIndex(1);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    // An entry arriving in the emptied list must not become selected by itself.
    list.AddItem({"again", 0}, 0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TYPED_TEST_P(ListBoxContract, AssigningListIndexRaisesClickOnceWithTheSelectionInPlace) {
    struct Row {
        const char* name;
        int before;  // -1: nothing selected beforehand
        int assigned;
    };
    // The third and last rows assign the index already in place: a list that raises Click only on
    // a change fails them.
    const std::vector<Row> rows = {
        {"select from none", -1, 1},
        {"select another entry", 0, 2},
        {"assign the selected entry again", 1, 1},
        {"assign none", 2, -1},
        {"assign none when none is selected", -1, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& list = this->List();
        list.Clear();
        this->Fill({"a", "b", "c"});
        // This assignment raises a Click of its own, so the count is taken after it. For -1 it is
        // skipped, because Clear already left nothing selected.
        if (row.before >= 0) {
            list.SetListIndex(row.before);
        }
        const int clicksBefore = this->Clicks();
        list.SetListIndex(row.assigned);
        // Stops the test on a mismatch, since back() below needs a recorded Click.
        ASSERT_EQ(this->Clicks(), clicksBefore + 1);
        // The handler ran inside the assignment and already saw the new selection.
        EXPECT_EQ(this->SelectionSeenByClick().back(), row.assigned);
        EXPECT_EQ(list.ListIndex(), row.assigned);
    }
    EXPECT_EQ(this->DblClicks(), 0);
}

TYPED_TEST_P(ListBoxContract, AddRemoveAndClearRaiseNothing) {
    auto& list = this->List();
    this->Fill({"a", "b", "c", "d"});
    // With an entry selected, the edits below fall above it, after it and on it. Only the events
    // are compared; where the selection goes in between is not checked.
    list.SetListIndex(2);
    const int clicksBefore = this->Clicks();

    list.AddItem({"above the selection", 0}, 0);
    list.AddItem({"at the end", 0}, list.ListCount());
    list.AddItems({{"appended", 0}});
    list.RemoveItem(0);
    list.RemoveItem(list.ListIndex());  // the selected entry itself
    list.Clear();
    list.AddItem({"after clearing", 0}, 0);

    EXPECT_EQ(this->Clicks(), clicksBefore);
    EXPECT_EQ(this->DblClicks(), 0);
}

TYPED_TEST_P(ListBoxContract, AddItemsAppendsEntriesWithTheirItemDataAndRaisesNothing) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    auto& list = this->List();
    this->Fill({"a", "b"});
    list.SetListIndex(1);
    const int clicksBefore = this->Clicks();

    list.AddItems({});
    EXPECT_EQ(list.ListCount(), 2) << "no entries change nothing";
    list.AddItems({{" SPLASH1.DAT", 1}, {"", kMin}, {" Splash\xC3\x84.dat", 32767}});

    EXPECT_EQ(this->Texts(),
              (std::vector<std::string>{"a", "b", " SPLASH1.DAT", "", " Splash\xC3\x84.dat"}));
    // The leading 0 and 1 are the positions Fill stored; the appended entries keep the values they
    // came with, so 1 appears twice.
    EXPECT_EQ(this->Data(), (std::vector<std::int32_t>{0, 1, 1, kMin, 32767}));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(this->Clicks(), clicksBefore);
}

TYPED_TEST_P(ListBoxContract, ShowEntriesShowsTheSourcesEntriesInPlaceOfAllWithNoneSelected) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    auto& list = this->List();
    this->Fill({"a", "b"});
    list.SetListIndex(1);
    const int clicksBefore = this->Clicks();

    // The list's share is the only one.
    list.ShowEntries(std::make_shared<const EntriesKeptElsewhere>(
        std::vector<ListEntry>{{" SPLASH1.DAT", 1}, {"", kMin}, {" Splash\xC3\x84.dat", 32767}}));
    // The test holds no pointer to the source, so these reads depend on the list keeping it alive.
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{" SPLASH1.DAT", "", " Splash\xC3\x84.dat"}));
    EXPECT_EQ(this->Data(), (std::vector<std::int32_t>{1, kMin, 32767}));
    // The earlier selection, 1, would still be a valid index among the three new entries; it has
    // to be dropped all the same.
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(this->Clicks(), clicksBefore) << "no event";

    list.SetListIndex(2);
    EXPECT_EQ(this->Clicks(), clicksBefore + 1);
    EXPECT_EQ(this->SelectionSeenByClick().back(), 2);

    // Entry 2 is selected at this point, so an empty source must also drop a selection, again
    // without a Click.
    list.ShowEntries(std::make_shared<const EntriesKeptElsewhere>(std::vector<ListEntry>()));
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(this->Clicks(), clicksBefore + 1);
}

TYPED_TEST_P(ListBoxContract, EditsOfShownEntriesChangeTheListNotTheSource) {
    struct Row {
        const char* name;
        std::function<void(ListBox&)> edit;
        std::vector<std::string> texts;
        std::vector<std::int32_t> data;
    };
    // ItemData starts at 1 here, so it differs from the position and shows that each value stays
    // with its text: removing the first entry leaves 2 and 3.
    const std::vector<Row> rows = {
        {"insert in the middle",
         [](ListBox& list) {
             list.AddItem({"new", 42}, 1);
         },
         {"a", "new", "b", "c"},
         {1, 42, 2, 3}},
        {"append",
         [](ListBox& list) {
             list.AddItems({{"new", 42}});
         },
         {"a", "b", "c", "new"},
         {1, 2, 3, 42}},
        {"remove the first", [](ListBox& list) { list.RemoveItem(0); }, {"b", "c"}, {2, 3}},
        {"remove the last", [](ListBox& list) { list.RemoveItem(2); }, {"a", "b"}, {1, 2}},
        {"clear", [](ListBox& list) { list.Clear(); }, {}, {}},
    };
    // Shared by all rows: each one shows it anew and expects a, b, c to start from, whatever the
    // row before did to the list.
    const auto source = std::make_shared<const EntriesKeptElsewhere>(
        std::vector<ListEntry>{{"a", 1}, {"b", 2}, {"c", 3}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& list = this->List();
        list.ShowEntries(source);
        row.edit(list);
        EXPECT_EQ(this->Texts(), row.texts);
        EXPECT_EQ(this->Data(), row.data);
        EXPECT_EQ(source->Entry(0), (ListEntry{"a", 1}));
    }
}

// GoogleTest compares these names with the tests defined above and reports one that is left out,
// so add or rename a test in both places.
REGISTER_TYPED_TEST_SUITE_P(ListBoxContract, StartsEmptyWithNothingSelected,
                            AddItemInsertsBeforeThePosition, KeepsTextsAsGiven,
                            ItemDataHoldsAnyThirtyTwoBitValueAndMovesWithItsEntry,
                            RemoveItemMovesLaterEntriesUp, ClearLeavesNoEntryAndNoSelection,
                            AssigningListIndexRaisesClickOnceWithTheSelectionInPlace,
                            AddRemoveAndClearRaiseNothing,
                            AddItemsAppendsEntriesWithTheirItemDataAndRaisesNothing,
                            ShowEntriesShowsTheSourcesEntriesInPlaceOfAllWithNoneSelected,
                            EditsOfShownEntriesChangeTheListNotTheSource);

}  // namespace splash::testing
