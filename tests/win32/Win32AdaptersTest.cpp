#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Win32TestSupport.h"
#include "app/Layout.h"
#include "support/BitmapWriter.h"
#include "support/FormControlsContract.h"
#include "support/ImageControlContract.h"
#include "support/WindowContract.h"
#include "tests/fakes/FakeScreen.h"
#include "win32/Win32Fonts.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Handles.h"
#include "win32/Win32ImageControl.h"
#include "win32/Win32Screen.h"
#include "win32/Win32Text.h"
#include "win32/Win32Window.h"

namespace splash::testing {
namespace {

// There are 1440 twips to an inch, so at 96 DPI a pixel is 1440 / 96 = 15 twips and a screen 1920
// pixels wide is 28800 twips.
TEST(Win32Screen, TwipsPerPixelComeFromTheScreensDpi) {
    Win32Screen screen;
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelX(), 1440.0 / Win32Screen::DpiX());
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelY(), 1440.0 / Win32Screen::DpiY());
    EXPECT_DOUBLE_EQ(screen.Width(), GetSystemMetrics(SM_CXSCREEN) * screen.TwipsPerPixelX());
    EXPECT_DOUBLE_EQ(screen.Height(), GetSystemMetrics(SM_CYSCREEN) * screen.TwipsPerPixelY());
}

// A point is 1/72 inch, so 10.2 points at 96 DPI are 10.2 * 96 / 72 = 13.6 pixels, rounded to 14.
// The result is negative because Windows reads a negative font height as the character height,
// without the internal leading.
TEST(Win32Fonts, HeightsRoundToTheNearestPixelAsMulDivDoes) {
    struct Row {
        double points;
        int dpi;
        int height;
    };
    // The last row is 12.5 pixels: a half goes away from zero, as MulDiv rounds it.
    const Row rows[] = {
        {10.2, 96, -14}, {9.6, 96, -13}, {7.8, 96, -10}, {10.2, 120, -17}, {9.6, 120, -16},
        {7.8, 120, -13}, {9.0, 96, -12}, {7.5, 96, -10}, {9.0, 100, -13},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.points) + " pt at " + std::to_string(row.dpi));
        EXPECT_EQ(FontHeight(row.points, row.dpi), row.height);
    }
}

}  // namespace

// The Win32 image control in a parent window, on a screen of 15 twips per pixel, its pictures in
// a folder of its own.
struct Win32ImageControlSubject {
    static constexpr bool kWholePixels = true;
    static constexpr bool kShowsPixels = true;
    static constexpr bool kRefusesACutShortBitmap = true;

    ImageControl& Control() { return image; }
    std::string Write(const std::string& name, const std::string& bytes) {
        // EXPECT and not ASSERT, since an ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(WriteWholeFile(folder / name, bytes)) << name;
        return folder / name;
    }
    bool ShowsPicture() const { return image.Picture() != nullptr; }
    std::pair<int, int> PictureSize() const {
        // Zeroed first, so that a failed GetObjectW gives a size of 0 by 0 besides the recorded
        // failure.
        BITMAP size{};
        EXPECT_TRUE(GetObjectW(image.Picture(), sizeof(size), &size));
        return {size.bmWidth, size.bmHeight};
    }
    std::vector<std::uint32_t> Painted() const {
        RECT client{};
        GetClientRect(image.Handle(), &client);
        // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
        return PaintedArea(image.Handle(), client.right, client.bottom);
    }

    FakeScreen screen;
    TestParent parent;
    // Declared after the screen and the parent, which it needs when built; being destroyed in
    // reverse order, it also goes before them. The rectangle is 242 by 242 pixels.
    Win32ImageControl image{screen, parent.Handle(), RECT{552, 60, 794, 302}};
    WindowsTempDir folder;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ImageControlContract, Win32ImageControlSubject);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ImageControlPixelContract, Win32ImageControlSubject);

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::string TextOf(HWND window) {
    // One character more than the length, for the terminating null that GetWindowTextW writes; the
    // resize to the count it returns drops that null again. An empty text thus ends as an empty
    // string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

// The message box this thread shows (the dialog class), or null.
HWND ShownMessageBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) CALLBACK -> BOOL {
            if (IsWindowVisible(window) && ClassOf(window) == L"#32770") {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The box's prompt: the text of its one static control that has a text.
std::string PromptOf(HWND box) {
    std::string prompt;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM result) CALLBACK -> BOOL {
            if (ClassOf(child) == L"Static" && GetWindowTextLengthW(child) > 0) {
                *reinterpret_cast<std::string*>(result) = TextOf(child);
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&prompt));
    return prompt;
}

}  // namespace

// frmSelect's Win32 window, not shown, on a screen of 15 twips per pixel. A message box is read
// and dismissed from a timer, which its own modal loop runs.
struct Win32WindowSubject {
    static constexpr bool kWholePixels = true;
    // Windows draws the box from the style given; the icon it chose is not read back here.
    static constexpr bool kReadsTheIcon = false;

    // EndProgram's quit message must not end the message loops of the tests that follow.
    ~Win32WindowSubject() {
        MSG message{};
        // The filter takes out quit messages only and leaves other messages in the thread's queue,
        // which the tests share.
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    Window& Win() { return window; }
    TwipsPoint Position() const {
        RECT outer{};
        GetWindowRect(dialog.Handle(), &outer);
        return {outer.left * 15.0, outer.top * 15.0};
    }
    // Must be called before the box is opened, because the call that shows it does not return
    // until it is dismissed. The timer belongs to no window, and its callback gets no user data,
    // so the subject is passed in the static pointer.
    void DismissNextMessageBox() {
        dismissing = this;
        SetTimer(nullptr, 0, 20, &DismissShownBox);
    }
    std::vector<ShownMessage> Shown() const { return shown; }
    bool Ended() const { return window.Ended(); }
    bool Gone() const { return !IsWindow(dialog.Handle()); }

    static void CALLBACK DismissShownBox(HWND, UINT, UINT_PTR timer, DWORD) {
        HWND box = ShownMessageBox();
        if (!box || !dismissing) {
            // The timer keeps running, so the next tick, some 20 ms later, looks again until the
            // box is visible.
            return;
        }
        // Stopped as soon as a box is found, so one request dismisses one box.
        KillTimer(nullptr, timer);
        // The texts are read while the box still exists. The 0 stands where the icon would be,
        // which is not read back.
        dismissing->shown.push_back({PromptOf(box), TextOf(box), 0});
        dismissing = nullptr;
        // Posted, not sent: the box's own loop handles it as a press of OK after this callback has
        // returned.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }

    static inline Win32WindowSubject* dismissing = nullptr;
    FakeScreen screen;
    // The order of these members matters: the dialog needs the screen, and the window adapter
    // takes the dialog's handle when it is built.
    Win32FrmSelectDialog dialog{screen};
    Win32Window window{dialog.Handle(), screen};
    std::vector<ShownMessage> shown;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, WindowContract, Win32WindowSubject);

namespace {

class Win32WindowTest : public ::testing::Test {
protected:
    FakeScreen screen_;
    Win32FrmSelectDialog dialog_{screen_};
    Win32Window window_{dialog_.Handle(), screen_};
};

TEST_F(Win32WindowTest, ReportsItsOuterSizeTitleBarIncluded) {
    RECT outer{};
    GetWindowRect(dialog_.Handle(), &outer);
    EXPECT_DOUBLE_EQ(window_.Width(), (outer.right - outer.left) * 15.0);
    EXPECT_DOUBLE_EQ(window_.Height(), (outer.bottom - outer.top) * 15.0);
    RECT client{};
    GetClientRect(dialog_.Handle(), &client);
    EXPECT_GT(window_.Height(), client.bottom * 15.0) << "the title bar counts";
}

TEST_F(Win32WindowTest, EndProgramEndsTheMessageLoop) {
    window_.EndProgram();
    MSG message{};
    bool quit = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message may come after others, so the whole queue is drained and the finding
        // kept. Removing it here also keeps it from ending a later test's loop.
        quit = quit || message.message == WM_QUIT;
    }
    EXPECT_TRUE(quit);
}

}  // namespace

// frmSelect's Win32 window with its designed texts, through Win32FormControls.
struct Win32FormControlsSubject {
    FormControls& Controls() { return controls; }
    // Read from the window itself and not through the adapter, so that a caption counts only once
    // Windows holds it.
    std::string WindowCaption() const { return TextOf(dialog.Handle()); }
    std::string Caption(int position) const { return TextOf(dialog.Control(position)); }
    std::string ToolTip(int position) const { return dialog.ToolTip(position); }

    FakeScreen screen;
    Win32FrmSelectDialog dialog{screen};
    Win32FormControls controls{dialog};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FormControlsContract, Win32FormControlsSubject);

namespace {

TEST(Win32FormControls, ListsAndThePreviewTakeNoCaptionAndNoControlTakesAText) {
    Win32FormControlsSubject subject;
    const auto& layout = FrmSelectControls();
    // The index is both the control's place in the layout and the position by which the adapter
    // addresses it.
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        const ControlLayout& control = layout[static_cast<std::size_t>(i)];
        SCOPED_TRACE(control.name);
        const bool takesCaption = control.kind == ControlKind::PushButton ||
                                  control.kind == ControlKind::Label ||
                                  control.kind == ControlKind::Frame;
        // The literal is split because a hex escape takes in every hex digit that follows:
        // unsplit, the "be" of the word would become part of the second escape. The two bytes are
        // one UTF-8 letter, so the caption is not plain ASCII.
        EXPECT_EQ(subject.controls.SetControlCaption(i,
                                                     "\xC3\x9C"
                                                     "bernehmen"),
                  takesCaption);
        EXPECT_FALSE(subject.controls.SetControlText(i, "text"));
    }
}

}  // namespace
}  // namespace splash::testing
