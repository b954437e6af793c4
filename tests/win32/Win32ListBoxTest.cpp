#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <memory>

#include "Win32TestSupport.h"
#include "support/ListBoxContract.h"
#include "win32/Win32ListBox.h"

namespace splash::testing {
namespace {

constexpr RECT kListRect{10, 10, 210, 210};

// A list box in a parent window of its own; the parent goes after the list.
class ParentedListBox : private TestParent, public Win32ListBox {
public:
    ParentedListBox() : Win32ListBox(TestParent::Handle(), 100, kListRect) {}
    using Win32ListBox::Handle;
};

}  // namespace

struct Win32ListBoxMaker {
    static std::unique_ptr<ListBox> Make() { return std::make_unique<ParentedListBox>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ListBoxContract, Win32ListBoxMaker);

namespace {

// A shown list of four entries that counts its events.
class Win32ListBoxUser : public ::testing::Test {
protected:
    void SetUp() override {
        list_.AddItems({{" SPLASH1.DAT", 1}, {" SPLASH2.DAT", 2}, {" SPLASH3.DAT", 3}, {"", 0}});
        list_.OnClick([this] {
            ++clicks_;
            selectionAtClick_ = list_.ListIndex();
        });
        list_.OnDblClick([this] {
            ++dblClicks_;
            selectionAtDblClick_ = list_.ListIndex();
        });
        SetFocus(list_.Handle());
        PumpMessages();
    }

    HWND Handle() { return list_.Handle(); }

    ParentedListBox list_;
    int clicks_ = 0;
    int dblClicks_ = 0;
    int selectionAtClick_ = -2;
    int selectionAtDblClick_ = -2;
};

TEST_F(Win32ListBoxUser, AClickOnAnEntrySelectsItAndRaisesClickOnce) {
    ClickAt(Handle(), EntryCentre(Handle(), 2));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(selectionAtClick_, 2);
    EXPECT_EQ(list_.ListIndex(), 2);

    ClickAt(Handle(), EntryCentre(Handle(), 0));
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(selectionAtClick_, 0);
    EXPECT_EQ(dblClicks_, 0);
}

TEST_F(Win32ListBoxUser, AClickOnTheSelectedEntryOrBelowTheLastRaisesNothing) {
    list_.SetListIndex(1);
    clicks_ = 0;
    ClickAt(Handle(), EntryCentre(Handle(), 1));
    ClickAt(Handle(), POINT{20, 190});
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(list_.ListIndex(), 1);
}

TEST_F(Win32ListBoxUser, ArrowKeysMoveTheSelectionAndRaiseClickPerMove) {
    list_.SetListIndex(0);
    clicks_ = 0;
    PressKey(Handle(), VK_DOWN);
    PressKey(Handle(), VK_DOWN);
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(selectionAtClick_, 2);
    PressKey(Handle(), VK_UP);
    EXPECT_EQ(clicks_, 3);
    EXPECT_EQ(list_.ListIndex(), 1);
}

TEST_F(Win32ListBoxUser, ADoubleClickRaisesClickThenDblClickOnThatEntry) {
    DoubleClickAt(Handle(), EntryCentre(Handle(), 1));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(dblClicks_, 1);
    EXPECT_EQ(selectionAtDblClick_, 1);
}

TEST_F(Win32ListBoxUser, ADoubleClickBelowTheLastEntryRaisesNothing) {
    list_.SetListIndex(1);
    clicks_ = 0;
    DoubleClickAt(Handle(), POINT{20, 190});
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(dblClicks_, 0);
}

}  // namespace
}  // namespace splash::testing
