/*
 * Runs the shared ListBox contract suite against QtListBox and adds tests that need a live widget.
 * They check how few entries painting reads from a full list, and how mouse and key events sent to
 * the widget turn into a selection and into Click and DblClick. The fixture fills and shows a
 * list, then compares the counted events as a whole, so an extra event fails as surely as a
 * missing one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QtTestSupport.h"
#include "qt/QtListBox.h"
#include "support/ListBoxContents.h"
#include "support/ListBoxContract.h"

namespace splash::testing {

struct QtListBoxMaker {
    // TestApp comes first because Qt allows no widget to be constructed before its QApplication.
    static std::unique_ptr<ListBox> Make() {
        TestApp();
        return std::make_unique<QtListBox>();
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ListBoxContract, QtListBoxMaker);

namespace {

// The list keeps no copy of shown entries and, its rows being one line high each, measures none
// but one: it reads those it draws, not all 32,767.
TEST(QtListBox, ReadsOnlyTheShownEntriesItDraws) {
    TestApp();
    QtListBox list;
    list.resize(200, 200);
    const auto entries = std::make_shared<const CountedEntries>();
    list.ShowEntries(entries);
    list.show();
    list.SetListIndex(32766);
    (void)list.grab();
    QApplication::processEvents();

    EXPECT_EQ(list.ListCount(), 32767);
    EXPECT_LT(entries->reads, 200);
    EXPECT_EQ(list.List(32766), " SPLASH32766.DAT");
}

// A shown list of four entries that counts its events.
class QtListBoxUser : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        list_.resize(200, 200);
        AddThreeImagesAndThePlaceholder(list_);
        CountEvents(list_, events_);
        list_.show();
        QApplication::processEvents();
    }

    // Members are constructed in declaration order, so this must stay above list_; the call in
    // SetUp would come too late for it.
    QApplication& app_ = TestApp();  // before any widget
    QtListBox list_;
    ListBoxEvents events_;
};

TEST_F(QtListBoxUser, AClickOnAnEntrySelectsItAndRaisesClickOnce) {
    ClickEntry(list_, 2);
    EXPECT_EQ(events_, (ListBoxEvents{.clicks = 1, .selectionAtClick = 2}));
    EXPECT_EQ(list_.ListIndex(), 2);

    ClickEntry(list_, 0);
    EXPECT_EQ(events_, (ListBoxEvents{.clicks = 2, .selectionAtClick = 0}));
}

TEST_F(QtListBoxUser, ADoubleClickSelectsTheEntryThenRaisesDblClick) {
    DoubleClickEntry(list_, 1);
    EXPECT_EQ(events_,
              (ListBoxEvents{
                  .clicks = 1, .dblClicks = 1, .selectionAtClick = 1, .selectionAtDblClick = 1}));
}

TEST_F(QtListBoxUser, TheUserCannotEmptyTheSelection) {
    SelectBeforeTheUser(list_, events_, 1);
    // In Qt's plain single selection, a Ctrl+click on the selected entry deselects it.
    ClickEntry(list_, 1, Qt::ControlModifier);
    ClickAt(list_, QPoint(100, 190));  // below the last entry
    EXPECT_EQ(list_.ListIndex(), 1);
    EXPECT_EQ(events_, ListBoxEvents{}) << "no event";
}

TEST_F(QtListBoxUser, ArrowKeysMoveTheSelectionAndRaiseClick) {
    list_.setFocus();
    SelectBeforeTheUser(list_, events_, 0);
    PressKey(Qt::Key_Down, Qt::NoModifier, &list_);
    EXPECT_EQ(list_.ListIndex(), 1);
    EXPECT_EQ(events_, (ListBoxEvents{.clicks = 1, .selectionAtClick = 1}));
}

}  // namespace
}  // namespace splash::testing
