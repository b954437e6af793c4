#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "support/ListBoxContents.h"
#include "support/ListBoxContract.h"
#include "win32/Win32Handles.h"
#include "win32/Win32ListBox.h"
#include "win32/Win32Text.h"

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

std::vector<std::uint32_t> PaintedClientArea(HWND list, RECT& client) {
    GetClientRect(list, &client);
    return PaintedArea(list, client.right, client.bottom);
}

// A system colour as PaintedArea gives a pixel, 0xRRGGBB.
std::uint32_t PixelOf(int colour) {
    const COLORREF rgb = GetSysColor(colour);
    return (std::uint32_t{GetRValue(rgb)} << 16) | (std::uint32_t{GetGValue(rgb)} << 8) |
           GetBValue(rgb);
}

// Where in a row of the painted area something other than its background was drawn: the first
// and the last column (-1 for none), and whether the row's background is all `background`.
struct DrawnRow {
    int first = -1;
    int last = -1;
    bool backgroundIsAll = true;
};

DrawnRow Drawn(const std::vector<std::uint32_t>& pixels, int width, const RECT& row,
               std::uint32_t background) {
    DrawnRow drawn;
    for (int x = row.left; x < row.right; ++x) {
        for (int y = row.top; y < row.bottom; ++y) {
            if (pixels[static_cast<std::size_t>(y * width + x)] != background) {
                drawn.first = drawn.first < 0 ? x : drawn.first;
                drawn.last = x;
            }
        }
    }
    // The columns at both ends are the background's unless text reaches them.
    for (const int x : {row.left, row.right - 1}) {
        if (x >= drawn.first && x <= drawn.last) {
            continue;
        }
        for (int y = row.top; y < row.bottom; ++y) {
            drawn.backgroundIsAll &= pixels[static_cast<std::size_t>(y * width + x)] == background;
        }
    }
    return drawn;
}

// The control keeps no copy of shown entries and draws each from the source: it reads those it
// draws, not all 32,767.
TEST(Win32ListBox, ReadsOnlyTheShownEntriesItDraws) {
    ParentedListBox list;
    const auto entries = std::make_shared<const CountedEntries>();
    list.ShowEntries(entries);
    list.SetListIndex(32766);
    RECT client{};
    PaintedClientArea(list.Handle(), client);

    EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0), 32767);
    EXPECT_GT(entries->reads, 0) << "the rows in view are drawn";
    EXPECT_LT(entries->reads, 200);
    EXPECT_EQ(list.List(32766), " SPLASH32766.DAT");
}

// As a list box with strings draws them: each entry in its row from the side the list reads from,
// on the window's colour or, selected, the highlight's; an empty text draws nothing but the row.
TEST(Win32ListBox, DrawsEachEntryInItsRowFromTheSideItReadsFrom) {
    struct Row {
        const char* name;
        DWORD exStyle;
        bool fromTheRight;
    };
    const Row rows[] = {
        {"left to right", 0, false},
        {"right to left", WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ParentedListBox list;
        SetWindowLongPtrW(list.Handle(), GWL_EXSTYLE,
                          GetWindowLongPtrW(list.Handle(), GWL_EXSTYLE) | row.exStyle);
        AddThreeImagesAndThePlaceholder(list);
        list.SetListIndex(1);
        RECT client{};
        const std::vector<std::uint32_t> pixels = PaintedClientArea(list.Handle(), client);
        // Text as long as " SPLASH1.DAT" stays within the half nearer its side.
        const int half = client.right / 2;
        for (int entry = 0; entry < list.ListCount(); ++entry) {
            SCOPED_TRACE(entry);
            RECT rect{};
            SendMessageW(list.Handle(), LB_GETITEMRECT, static_cast<WPARAM>(entry),
                         reinterpret_cast<LPARAM>(&rect));
            const DrawnRow drawn = Drawn(pixels, client.right, rect,
                                         PixelOf(entry == 1 ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            EXPECT_TRUE(drawn.backgroundIsAll);
            if (list.List(entry).empty()) {
                EXPECT_EQ(drawn.first, -1) << "nothing drawn";
                continue;
            }
            ASSERT_GE(drawn.first, 0) << "the text is drawn";
            if (row.fromTheRight) {
                EXPECT_GT(drawn.first, half);
                EXPECT_GE(drawn.last, rect.right - 12);
            } else {
                EXPECT_LE(drawn.first, rect.left + 12);
                EXPECT_LT(drawn.last, half);
            }
        }
    }
}

// What asks the control itself for its entries finds them, shown from a source or added, as in a
// list box with strings: their count, texts (UTF-16) and item data, sign-extended.
TEST(Win32ListBox, AnswersTheListBoxMessagesForItsEntries) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<ListEntry> entries = {
        {" SPLASH1.DAT", 1}, {"", kMin}, {" Splash\xC3\x84.dat", 32767}};
    struct Row {
        const char* name;
        std::function<void(ListBox&)> fill;
    };
    const Row rows[] = {
        {"shown",
         [&](ListBox& list) {
             list.ShowEntries(std::make_shared<const EntriesKeptElsewhere>(entries));
         }},
        {"added", [&](ListBox& list) { list.AddItems(entries); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ParentedListBox list;
        row.fill(list);
        HWND handle = list.Handle();
        ASSERT_EQ(SendMessageW(handle, LB_GETCOUNT, 0, 0), 3);
        for (WPARAM i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(i);
            const std::wstring text = Widen(entries[i].text);
            ASSERT_EQ(SendMessageW(handle, LB_GETTEXTLEN, i, 0), static_cast<LRESULT>(text.size()));
            std::wstring read(text.size() + 1, L'?');
            EXPECT_EQ(SendMessageW(handle, LB_GETTEXT, i, reinterpret_cast<LPARAM>(read.data())),
                      static_cast<LRESULT>(text.size()));
            EXPECT_EQ(read, text + L'\0');
            EXPECT_EQ(SendMessageW(handle, LB_GETITEMDATA, i, 0),
                      static_cast<LRESULT>(entries[i].itemData));
        }
        for (const UINT message : {LB_GETTEXTLEN, LB_GETITEMDATA}) {
            EXPECT_EQ(SendMessageW(handle, message, 3, 0), LB_ERR) << "past the last entry";
        }
    }
}

// Owner-drawn, the control keeps the row height it was made with whatever its font: the list box
// sets it to one line of each font it is given, as a list box with strings does.
TEST(Win32ListBox, RowsAreOneLineOfItsFontHigh) {
    for (const int height : {-11, -40}) {
        SCOPED_TRACE(height);
        const UniqueFont font(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial"));
        ParentedListBox list;
        SendMessageW(list.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        SelectObject(dc.get(), font.get());
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(dc.get(), &metrics));
        EXPECT_EQ(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0), metrics.tmHeight);
    }
}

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
