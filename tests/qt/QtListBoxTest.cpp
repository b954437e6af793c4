#include <gtest/gtest.h>

#include <memory>

#include "QtTestSupport.h"
#include "qt/QtListBox.h"
#include "support/ListBoxContract.h"

namespace splash::testing {

struct QtListBoxMaker {
    static std::unique_ptr<ListBox> Make() {
        TestApp();
        return std::make_unique<QtListBox>();
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ListBoxContract, QtListBoxMaker);

namespace {

// A shown list of four entries that counts its events.
class QtListBoxUser : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        list_.resize(200, 200);
        list_.AddItems({{" SPLASH1.DAT", 1}, {" SPLASH2.DAT", 2}, {" SPLASH3.DAT", 3}, {"", 0}});
        list_.OnClick([this] {
            ++clicks_;
            selectionAtClick_ = list_.ListIndex();
        });
        list_.OnDblClick([this] {
            ++dblClicks_;
            selectionAtDblClick_ = list_.ListIndex();
        });
        list_.show();
        QApplication::processEvents();
    }

    QApplication& app_ = TestApp();  // before any widget
    QtListBox list_;
    int clicks_ = 0;
    int dblClicks_ = 0;
    int selectionAtClick_ = -2;
    int selectionAtDblClick_ = -2;
};

TEST_F(QtListBoxUser, AClickOnAnEntrySelectsItAndRaisesClickOnce) {
    ClickEntry(list_, 2);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(selectionAtClick_, 2);
    EXPECT_EQ(list_.ListIndex(), 2);

    ClickEntry(list_, 0);
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(selectionAtClick_, 0);
    EXPECT_EQ(dblClicks_, 0);
}

TEST_F(QtListBoxUser, ADoubleClickSelectsTheEntryThenRaisesDblClick) {
    DoubleClickEntry(list_, 1);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(dblClicks_, 1);
    EXPECT_EQ(selectionAtDblClick_, 1);
}

TEST_F(QtListBoxUser, TheUserCannotEmptyTheSelection) {
    list_.SetListIndex(1);
    clicks_ = 0;
    ClickEntry(list_, 1, Qt::ControlModifier);
    ClickAt(list_, QPoint(100, 190));  // below the last entry
    EXPECT_EQ(list_.ListIndex(), 1);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(QtListBoxUser, ArrowKeysMoveTheSelectionAndRaiseClick) {
    list_.setFocus();
    list_.SetListIndex(0);
    clicks_ = 0;
    PressKey(Qt::Key_Down, Qt::NoModifier, &list_);
    EXPECT_EQ(list_.ListIndex(), 1);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(selectionAtClick_, 1);
}

}  // namespace
}  // namespace splash::testing
