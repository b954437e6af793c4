/*
 * Drives the select dialog in this process with posted key and mouse messages and checks what the
 * user would see: the show order, the selection, the preview and the insertion mark. Messages only
 * take effect when Pump runs them past the dialog's PreTranslateMessage, so the helpers that post
 * also pump before they return. A drag spans several calls: DragTo presses and moves, further
 * Mouse calls move on, and DropAt releases in the list where the press began. The images'
 * different widths let PreviewWidth tell which one is shown.
 */
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Win32ProgramFixture.h"
#include "Win32TestSupport.h"
#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "support/BitmapWriter.h"
#include "support/ListBoxContents.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Screen.h"
#include "win32/Win32ShowOrderInput.h"
#include "win32/Win32Window.h"

namespace splash::testing {
namespace {

// The program over three bitmaps of widths 60, 120 and 180, shown.
class Win32ShowOrderInputTest : public ::testing::Test, protected Win32ProgramFixture {
protected:
    // Load must come after the bitmaps are written, since it is what finds them. The window is
    // really shown because the drag tests work with screen points and the real pointer.
    void SetUp() override {
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(WriteBytes(folder_ / ("SPLASH" + std::to_string(i) + ".DAT"),
                                   BitmapBytes(Bitmap(60 * i, 30))));
        }
        form_.Load();
        ShowWindow(dialog_.Handle(), SW_SHOW);
        UpdateWindow(dialog_.Handle());
        Pump();
    }

    void Pump() {
        PumpMessages([this](MSG& message) { return dialog_.PreTranslateMessage(message); });
    }
    // A key pressed at `target` (down, then up).
    void Press(HWND target, WPARAM key) {
        PressKey(target, key,
                 [this](MSG& message) { return dialog_.PreTranslateMessage(message); });
    }
    // Each character of `text` typed into `list` (WM_CHAR), as the keyboard queues it.
    void Type(HWND list, std::wstring_view text) {
        // The characters are all queued before any is handled, so the list receives the name as
        // one unbroken run of typing.
        for (const wchar_t c : text) {
            PostMessageW(list, WM_CHAR, c, 1);
        }
        Pump();
    }
    HWND Left() const { return dialog_.lstLeft().Handle(); }
    HWND Right() const { return dialog_.lstRight().Handle(); }
    HWND Button(const char* name) const { return dialog_.Control(name); }

    // lstRight's images without the placeholder entry, which must still be last.
    std::vector<std::int32_t> Order() {
        // The placeholder carries the data 0 and images carry their numbers from 1, so a list
        // showing three images reads {1, 2, 3, 0} and is returned as {1, 2, 3}.
        std::vector<std::int32_t> order = ListData(dialog_.lstRight());
        EXPECT_EQ(order.back(), 0);
        order.pop_back();
        return order;
    }
    // The width of the bitmap in the preview, 0 when it is empty. Image n is 60 * n wide, so 180
    // means SPLASH3.DAT.
    int PreviewWidth() {
        BITMAP shown{};
        HBITMAP picture = dialog_.imgPreview().Picture();
        return picture && GetObjectW(picture, sizeof(shown), &shown) ? shown.bmWidth : 0;
    }

    // The screen point of entry `row` of `list`, `dy` pixels from its centre.
    static POINT OnEntry(HWND list, int row, int dy = 0) {
        // A negative `dy` lies in the entry's upper half and a positive one in its lower half.
        // Screen coordinates are used because a drag may begin in one list and end over the other.
        POINT point = EntryCentre(list, row);
        point.y += dy;
        ClientToScreen(list, &point);
        return point;
    }
    // The pointer goes to `at`, and `message` is posted to `list` (which holds the capture
    // during a drag) with the point in its client area.
    void Mouse(HWND list, UINT message, POINT at) {
        // The real pointer is moved as well as the message posted, so the cursor position and the
        // message agree. Over the other list the client point lies outside `list` and may be
        // negative, as it does for a window holding the capture.
        ASSERT_TRUE(SetCursorPos(at.x, at.y));
        POINT client = at;
        ScreenToClient(list, &client);
        // The flags tell which buttons are down after the event, so a release carries none.
        const WPARAM buttons = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        PostMessageW(list, message, buttons, MAKELPARAM(client.x, client.y));
        Pump();
    }
    // Presses on `from` in `list` and moves to `to`, where the drag now is.
    void DragTo(HWND list, POINT from, POINT to) {
        // The button counts as still down afterwards; a test ends the drag with DropAt, or cancels
        // it with Escape.
        Mouse(list, WM_LBUTTONDOWN, from);
        Mouse(list, WM_MOUSEMOVE, to);
    }
    void DropAt(HWND list, POINT at) { Mouse(list, WM_LBUTTONUP, at); }
};

// Two deletes at index 1 take {1, 2, 3} to {1, 3} and then {1}, and Reset brings back {1, 2, 3}.
// That makes three steps to undo, and each key press goes to a different control.
TEST_F(Win32ShowOrderInputTest, UndoAndRedoKeysWorkWhereverTheFocusIs) {
    dialog_.lstRight().SetListIndex(1);
    Press(Right(), VK_DELETE);
    Press(Right(), VK_DELETE);
    ASSERT_EQ(Order(), (std::vector<std::int32_t>{1}));
    form_.cmdReset_Click();
    ASSERT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
    {
        HeldKeys ctrl{VK_CONTROL, VK_LCONTROL};
        Press(Button("cmdReset"), 'Z');
        EXPECT_EQ(Order(), (std::vector<std::int32_t>{1}));
        EXPECT_EQ(dialog_.lstRight().ListIndex(), 1);
        EXPECT_EQ(PreviewWidth(), 0) << "the placeholder, selected before the Reset";
        Press(Left(), 'Z');
        EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 3}));
        EXPECT_EQ(dialog_.lstRight().ListIndex(), 1);
        EXPECT_EQ(PreviewWidth(), 180) << "the preview comes back with the selection";
        Press(Right(), 'Y');
        EXPECT_EQ(Order(), (std::vector<std::int32_t>{1}));
    }
    {
        // Ctrl+Shift+Z redoes as Ctrl+Y does. The redo before it stopped at {1}, so the step left
        // is the Reset, which selects the first entry.
        HeldKeys ctrlShift{VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT};
        Press(Button("cmdOK"), 'Z');
        EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(dialog_.lstRight().ListIndex(), 0);
        EXPECT_EQ(PreviewWidth(), 60);
    }
    EXPECT_FALSE(window_.Ended()) << "none of these clicked a button";
}

TEST_F(Win32ShowOrderInputTest, NavigationKeysAndTypingStayTheLists) {
    struct Row {
        const char* name;
        WPARAM key;
        int from;
        int expected;
    };
    const std::vector<Row> rows = {
        {"Home", VK_HOME, 2, 0},
        {"End", VK_END, 0, 3},
        {"Page Down", VK_NEXT, 0, 3},
        {"Page Up", VK_PRIOR, 3, 0},
        {"Down", VK_DOWN, 0, 1},
        {"Up", VK_UP, 2, 1},
        // Every entry's text begins with the designed space: typing one finds the next entry.
        {"a typed space", VK_SPACE, 0, 1},
    };
    SetFocus(Right());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialog_.lstRight().SetListIndex(row.from);
        Press(Right(), row.key);
        EXPECT_EQ(dialog_.lstRight().ListIndex(), row.expected);
        // Index 3 is the placeholder, which has no picture; index 1 is image 2, hence 60 * 2 =
        // 120.
        EXPECT_EQ(PreviewWidth(), row.expected == 3 ? 0 : 60 * (row.expected + 1))
            << "the user's selection shows its image";
    }
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FALSE(window_.Ended());
}

// Typed into either list, a name without the space before it finds its entry: the selection
// moves as the user's own would, the preview follows, the show order stays.
TEST_F(Win32ShowOrderInputTest, TypingANameFindsItsEntryInEitherList) {
    SetFocus(Left());
    // Selecting the first entry beforehand makes sure that the typing is what moves the selection.
    dialog_.lstLeft().SetListIndex(0);
    Type(Left(), L"SPLASH3");
    EXPECT_EQ(dialog_.lstLeft().ListIndex(), 2);
    EXPECT_EQ(PreviewWidth(), 180);

    SetFocus(Right());
    dialog_.lstRight().SetListIndex(0);
    // Lower case finds SPLASH2.DAT too: the search ignores case.
    Type(Right(), L"splash2");
    EXPECT_EQ(dialog_.lstRight().ListIndex(), 1);
    EXPECT_EQ(PreviewWidth(), 120);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FALSE(window_.Ended());
}

// AltGr is Ctrl and Alt held, as Windows has it: what it types is text, never a Ctrl command.
TEST_F(Win32ShowOrderInputTest, TextTypedWithAltGrFindsItsEntry) {
    SetFocus(Right());
    dialog_.lstRight().SetListIndex(0);
    {
        // The characters arrive while the key state shows Ctrl down, so a check of Ctrl alone
        // would take them for commands.
        HeldKeys altGr{VK_CONTROL, VK_LCONTROL, VK_MENU, VK_RMENU};
        Type(Right(), L"splash3");
    }
    EXPECT_EQ(dialog_.lstRight().ListIndex(), 2);
    EXPECT_EQ(PreviewWidth(), 180);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FALSE(window_.Ended());
}

TEST_F(Win32ShowOrderInputTest, DragFromLeftInsertsAtTheInsertionMark) {
    dialog_.lstRight().SetListIndex(0);
    DragTo(Left(), OnEntry(Left(), 2), OnEntry(Right(), 1, -3));
    EXPECT_TRUE(input_.Dragging());
    EXPECT_EQ(input_.ShownMark(), 1) << "the upper half of entry 1: before it";
    Mouse(Left(), WM_MOUSEMOVE, OnEntry(Right(), 1, 3));
    EXPECT_EQ(input_.ShownMark(), 2) << "the lower half: after it";
    DropAt(Left(), OnEntry(Right(), 1, 3));
    EXPECT_FALSE(input_.Dragging());
    EXPECT_FALSE(input_.ShownMark().has_value());
    // Mark 2 puts the dragged image 3 at index 2, ahead of the 3 already there. The order alone
    // cannot tell the two apart; the list index below does.
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(dialog_.lstRight().ListIndex(), 2) << "the new entry, as > selects it";
    EXPECT_EQ(PreviewWidth(), 180);

    // Below the last entry: appended before the placeholder, which stays selected.
    POINT below = OnEntry(Right(), 4);
    below.y += 40;
    DragTo(Left(), OnEntry(Left(), 0), below);
    // Four images stand before the placeholder, so 4 is the last place an image can go, however
    // far below the pointer is.
    EXPECT_EQ(input_.ShownMark(), 4);
    DropAt(Left(), below);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3, 3, 1}));
    EXPECT_EQ(dialog_.lstRight().ListIndex(), 5);

    HeldKeys ctrl{VK_CONTROL, VK_LCONTROL};
    Press(Left(), 'Z');
    Press(Left(), 'Z');
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3})) << "each drop is one step";
}

TEST_F(Win32ShowOrderInputTest, DragWithinRightMovesAndOutOntoLeftRemoves) {
    DragTo(Right(), OnEntry(Right(), 0), OnEntry(Right(), 0));
    EXPECT_FALSE(input_.ShownMark().has_value()) << "its own place: no mark";
    Mouse(Right(), WM_MOUSEMOVE, OnEntry(Right(), 2, 3));
    EXPECT_EQ(input_.ShownMark(), 3);
    DropAt(Right(), OnEntry(Right(), 2, 3));
    // Mark 3 counts places before the move. Taking image 1 out of index 0 shifts the others up, so
    // it lands at index 2.
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(dialog_.lstRight().ListIndex(), 2);

    // Entry 1 is now image 3; dropping it on lstLeft leaves {2, 1}, with the selection on the
    // entry that took its place.
    DragTo(Right(), OnEntry(Right(), 1), OnEntry(Left(), 0));
    EXPECT_TRUE(input_.Dragging());
    EXPECT_FALSE(input_.ShownMark().has_value()) << "no mark outside lstRight";
    DropAt(Right(), OnEntry(Left(), 0));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(dialog_.lstRight().ListIndex(), 1);
    EXPECT_EQ(dialog_.lstLeft().ListCount(), 3) << "lstLeft never changes";

    // The placeholder entry cannot be dragged: pressing it only selects it.
    DragTo(Right(), OnEntry(Right(), 2), OnEntry(Left(), 0));
    EXPECT_FALSE(input_.Dragging());
    DropAt(Right(), OnEntry(Left(), 0));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{2, 1}));
}

TEST_F(Win32ShowOrderInputTest, EscapeDuringADragCancelsOnlyTheDrag) {
    DragTo(Left(), OnEntry(Left(), 1), OnEntry(Right(), 0));
    ASSERT_TRUE(input_.Dragging());
    EXPECT_EQ(input_.ShownMark(), 0);
    Press(Left(), VK_ESCAPE);
    EXPECT_FALSE(input_.Dragging());
    EXPECT_FALSE(input_.ShownMark().has_value());
    EXPECT_FALSE(window_.Ended()) << "Escape did not click Cancel";
    // The user's button is still down after Escape, so a release follows, and it must not drop
    // anything.
    DropAt(Left(), OnEntry(Right(), 0));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3})) << "nothing was dropped";

    Press(Right(), VK_ESCAPE);
    EXPECT_TRUE(window_.Ended()) << "without a drag, Escape is Cancel again";
}

// Delete removes the first entry and leaves {2, 3}. The saved file still counts three images on
// disk and fills the unused third place with 0.
TEST_F(Win32ShowOrderInputTest, EnterInAListIsStillOk) {
    Press(Right(), VK_DELETE);
    Press(Right(), VK_RETURN);
    EXPECT_TRUE(window_.Ended());
    EXPECT_EQ(files_.ReadFile(folder_ / "Vantory.INI", 1000),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\nSequence2=3\r\n"
              "Sequence3=0\r\n");
}

}  // namespace
}  // namespace splash::testing
