/*
 * Checks the Win32 list box twice: through the shared list box contract, and with mouse and key
 * input to a real window. The fixture fills a list with four entries, counts its events and gives
 * it the focus; each test then sends input and compares the whole event record. Counts add up over
 * a test, while the recorded selection is that of the latest event.
 */
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <memory>

#include "Win32TestSupport.h"
#include "support/ListBoxContents.h"
#include "support/ListBoxContract.h"
#include "win32/Win32ListBox.h"

namespace splash::testing {
namespace {

constexpr RECT kListRect{10, 10, 210, 210};
// In the list's client area, below its four entries.
constexpr POINT kBelowTheLastEntry{20, 190};

// A list box in a parent window of its own; the parent goes after the list.
class ParentedListBox : private TestParent, public Win32ListBox {
public:
    // TestParent comes first among the bases, so its window exists by the time the list box is
    // created in it. Both bases have a Handle; the using line picks the list's.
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
        // Counting starts after the entries are in, so filling the list is not part of a test's
        // count.
        AddThreeImagesAndThePlaceholder(list_);
        CountEvents(list_, events_);
        SetFocus(list_.Handle());
        PumpMessages();
    }

    HWND Handle() { return list_.Handle(); }
    void ClickEntry(int row) { ClickAt(Handle(), EntryCentre(Handle(), row)); }
    void DoubleClickEntry(int row) { DoubleClickAt(Handle(), EntryCentre(Handle(), row)); }

    ParentedListBox list_;
    ListBoxEvents events_;
};

TEST_F(Win32ListBoxUser, AClickOnAnEntrySelectsItAndRaisesClickOnce) {
    ClickEntry(2);
    EXPECT_EQ(events_, (ListBoxEvents{.clicks = 1, .selectionAtClick = 2}));
    EXPECT_EQ(list_.ListIndex(), 2);

    ClickEntry(0);
    EXPECT_EQ(events_, (ListBoxEvents{.clicks = 2, .selectionAtClick = 0}));
}

TEST_F(Win32ListBoxUser, AClickOnTheSelectedEntryOrBelowTheLastRaisesNothing) {
    SelectBeforeTheUser(list_, events_, 1);
    ClickEntry(1);
    ClickAt(Handle(), kBelowTheLastEntry);
    EXPECT_EQ(events_, ListBoxEvents{}) << "no event";
    EXPECT_EQ(list_.ListIndex(), 1);
}

TEST_F(Win32ListBoxUser, ArrowKeysMoveTheSelectionAndRaiseClickPerMove) {
    SelectBeforeTheUser(list_, events_, 0);
    // From entry 0 the two presses go to 1 and then 2, one click each; the press up returns to 1
    // as the third.
    PressKey(Handle(), VK_DOWN);
    PressKey(Handle(), VK_DOWN);
    EXPECT_EQ(events_, (ListBoxEvents{.clicks = 2, .selectionAtClick = 2}));
    PressKey(Handle(), VK_UP);
    EXPECT_EQ(events_, (ListBoxEvents{.clicks = 3, .selectionAtClick = 1}));
    EXPECT_EQ(list_.ListIndex(), 1);
}

// The first press selects entry 1 and raises the click; the second finds it selected already, so
// clicks stays at 1 and only the double click is added.
TEST_F(Win32ListBoxUser, ADoubleClickRaisesClickThenDblClickOnThatEntry) {
    DoubleClickEntry(1);
    EXPECT_EQ(events_,
              (ListBoxEvents{
                  .clicks = 1, .dblClicks = 1, .selectionAtClick = 1, .selectionAtDblClick = 1}));
}

TEST_F(Win32ListBoxUser, ADoubleClickBelowTheLastEntryRaisesNothing) {
    SelectBeforeTheUser(list_, events_, 1);
    DoubleClickAt(Handle(), kBelowTheLastEntry);
    EXPECT_EQ(events_, ListBoxEvents{}) << "no event";
}

}  // namespace
}  // namespace splash::testing
