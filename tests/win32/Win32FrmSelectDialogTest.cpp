/*
 * Runs the shared window suite, and a few Windows-only checks, against the real dialog. The driver
 * owns the dialog and turns the suite's calls into window messages, then reads the results back
 * from the live windows: texts, styles, fonts, rectangles, bitmaps and painted pixels. Key presses
 * go to the focused control and are offered to the dialog's PreTranslateMessage, while button
 * clicks are counted by name. Edit must be called before clicks or keys can reach a FrmSelect;
 * until then clicks are only counted.
 */
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Win32TestSupport.h"
#include "support/FrmSelectWindowSuite.h"
#include "tests/fakes/FakeScreen.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32ShowOrderInput.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

// The buffer has one character more than the text, because GetWindowTextW also writes a
// terminating null. The call returns the count without it, so the resize cuts it off: for "OK" the
// buffer holds 3 characters and ends with 2.
std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

// GetWindowRect answers in screen coordinates, so the corners are mapped into the parent's client
// area. A RECT has the layout of two POINTs, which is why the count is 2.
RECT ClientRectOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// WM_GETFONT answers null for a control that was never given a font and draws in the system font.
// That fails the test here, and the caller gets a zeroed LOGFONTW.
LOGFONTW FontOf(HWND control) {
    LOGFONTW shown{};
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    EXPECT_NE(font, nullptr);
    EXPECT_TRUE(font && GetObjectW(font, sizeof(shown), &shown));
    return shown;
}

// Letters have their capital's character code as virtual key. Key::Other has no key of its own and
// gives 0.
WPARAM VirtualKey(Key key) {
    switch (key) {
        case Key::Enter:
            return VK_RETURN;
        case Key::Escape:
            return VK_ESCAPE;
        case Key::Insert:
            return VK_INSERT;
        case Key::Delete:
            return VK_DELETE;
        case Key::Left:
            return VK_LEFT;
        case Key::Right:
            return VK_RIGHT;
        case Key::Up:
            return VK_UP;
        case Key::Down:
            return VK_DOWN;
        case Key::Z:
            return 'Z';
        case Key::Y:
            return 'Y';
        case Key::Other:
            break;
    }
    return 0;
}

// The key data's extended-key bit: the keypad's Enter has it, the keypad's other keys are the
// twins without it of the keys beside the keypad.
bool Extended(Key key, bool keypad) {
    switch (key) {
        case Key::Enter:
            return keypad;
        case Key::Insert:
        case Key::Delete:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            return !keypad;
        default:
            return false;
    }
}

}  // namespace

// Win32FrmSelectDialog for the window suite. Keys are queued at the control that has the focus,
// as the keyboard would queue them, and pass through the window's own key handling.
class Win32FrmSelectDriver {
public:
    // Font below reports the size as lfHeight, in pixels, and leaves the value before it 0.
    static constexpr FontSize kFontSize = FontSize::Pixels;

    // The click handler keeps a pointer to this driver, so the driver must stay where it was
    // built. The pump then handles what creating the window has queued.
    explicit Win32FrmSelectDriver(const Screen& screen) : dialog_(screen), controls_(dialog_) {
        dialog_.OnButton([this](std::string_view name) { ++clicks_[std::string(name)]; });
        PumpMessages();
    }

    // Any name but "lstLeft" gives the right list, so a misspelt name is not noticed here.
    ListBox& List(std::string_view name) {
        return name == "lstLeft" ? dialog_.lstLeft() : dialog_.lstRight();
    }
    FormControls& Controls() { return controls_; }

    PixelRect Rect(std::string_view name) const {
        const RECT shown = ClientRectOf(dialog_.Control(name));
        return {shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top};
    }
    PixelSize ClientSize() const {
        RECT client{};
        GetClientRect(dialog_.Handle(), &client);
        return {client.right, client.bottom};
    }
    WindowFrame Frame() const {
        const LONG_PTR style = GetWindowLongPtrW(dialog_.Handle(), GWL_STYLE);
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a test
        // for nonzero would take a mere border for a title bar. The icons are read from the window
        // class, not from the window.
        return {(style & WS_CHILD) == 0,
                (style & WS_CAPTION) == WS_CAPTION,
                (style & WS_SYSMENU) != 0,
                (style & WS_MINIMIZEBOX) != 0,
                (style & WS_MAXIMIZEBOX) != 0,
                (style & WS_THICKFRAME) != 0,
                GetClassLongPtrW(dialog_.Handle(), GCLP_HICON) != 0,
                GetClassLongPtrW(dialog_.Handle(), GCLP_HICONSM) != 0};
    }
    std::string WindowCaption() const { return WindowText(dialog_.Handle()); }
    std::string Caption(std::string_view name) const { return WindowText(dialog_.Control(name)); }
    std::string ToolTip(std::string_view name) const {
        return dialog_.ToolTip(ControlPosition(name));
    }
    DisplayedFont Font(std::string_view name) const {
        const LOGFONTW shown = FontOf(dialog_.Control(name));
        return {Narrow(shown.lfFaceName), 0,
                shown.lfHeight,           shown.lfWeight,
                shown.lfItalic != 0,      shown.lfUnderline != 0,
                shown.lfStrikeOut != 0};
    }
    // The bitmap still belongs to the button and must not be deleted here. A button without one
    // gives an empty picture.
    ShownPicture ButtonPicture(std::string_view name) const {
        auto bitmap = reinterpret_cast<HBITMAP>(
            SendMessageW(dialog_.Control(name), BM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP size{};
        if (!bitmap || !GetObjectW(bitmap, sizeof(size), &size)) {
            return {};
        }
        ShownPicture picture{size.bmWidth, size.bmHeight,
                             BitmapPixels(bitmap, size.bmWidth, size.bmHeight)};
        EXPECT_FALSE(picture.pixels.empty()) << "every row read";
        return picture;
    }

    ShownPicture Painted(std::string_view name) const {
        RECT client{};
        GetClientRect(dialog_.Control(name), &client);
        return {client.right, client.bottom,
                PaintedArea(dialog_.Control(name), client.right, client.bottom)};
    }
    bool ShowPicture(const std::string& bytes) { return dialog_.imgPreview().LoadPicture(bytes); }

    // The window may become active only some time after it is asked to, so this waits up to 200
    // rounds of 10 ms, about two seconds. Keys go to GetFocus(), which needs the active window. A
    // failed ASSERT_EQ leaves only this method; the calling test runs on.
    void Show() {
        ShowWindow(dialog_.Handle(), SW_SHOW);
        SetForegroundWindow(dialog_.Handle());
        for (int i = 0; i < 200 && GetActiveWindow() != dialog_.Handle(); ++i) {
            PumpMessages();
            Sleep(10);
        }
        PumpMessages();
        ASSERT_EQ(GetActiveWindow(), dialog_.Handle()) << "the window never became active";
    }
    bool Visible() const { return IsWindowVisible(dialog_.Handle()) != FALSE; }
    void Focus(std::string_view name) {
        SetFocus(dialog_.Control(name));
        PumpMessages();
    }
    std::string FocusName() const {
        HWND focus = GetFocus();
        for (const auto& control : FrmSelectControls()) {
            // The check for a null focus keeps a control without a window from matching when
            // nothing has the focus. A focus outside the listed controls gives an empty name.
            if (focus && dialog_.Control(control.name) == focus) {
                return std::string(control.name);
            }
        }
        return {};
    }
    void PressTab() { Press(VK_TAB); }
    void PressEnter() { Press(VK_RETURN); }
    void PressEscape() { Press(VK_ESCAPE); }
    void PressSpace() { Press(VK_SPACE); }
    void PressAlt(char letter) {
        PressAltKey(GetFocus(), static_cast<wchar_t>(letter), PreTranslate());
    }
    // The letter's virtual key, which is its capital.
    void PressLetter(char letter) { Press(static_cast<WPARAM>('A' + (letter - 'a'))); }
    // Messages are pumped between short sleeps so that timers go on firing during the wait. The
    // time is rounded up to whole steps of 10 ms: Wait(25) sleeps three times, 30 ms. The last
    // pump handles what arrived during the last sleep.
    void Wait(int milliseconds) {
        for (int waited = 0; waited < milliseconds; waited += 10) {
            PumpMessages(PreTranslate());
            Sleep(10);
        }
        PumpMessages(PreTranslate());
    }
    // SendMessageW returns only after the window has handled WM_CLOSE, so no pump is needed before
    // looking at the outcome.
    void CloseBox() { SendMessageW(dialog_.Handle(), WM_CLOSE, 0, 0); }
    void OnCloseBox(std::function<void()> handler) { dialog_.OnCloseBox(std::move(handler)); }
    std::map<std::string, int> Clicks() const { return clicks_; }
    void ClearClicks() { clicks_.clear(); }
    // Ctrl, Shift and Alt held in the key state as the keyboard holds them; Alt without Ctrl
    // makes a system key.
    void Press(Key key, KeyModifiers modifiers, bool keypad) {
        // Each modifier is held under two codes, the general one and the left-hand one, since the
        // key state has a separate entry for each and code may ask for either.
        std::vector<int> held;
        if (modifiers.ctrl) {
            held.insert(held.end(), {VK_CONTROL, VK_LCONTROL});
        }
        if (modifiers.shift) {
            held.insert(held.end(), {VK_SHIFT, VK_LSHIFT});
        }
        if (modifiers.alt) {
            held.insert(held.end(), {VK_MENU, VK_LMENU});
        }
        const HeldKeys down(held);
        // Alt+Z goes out as a system key, Ctrl+Alt+Z as an ordinary one. The named object above
        // keeps the modifiers' entry in scope until this call has returned.
        splash::testing::PressKey(
            GetFocus(), VirtualKey(key),
            KeyFlags{.alt = modifiers.alt && !modifiers.ctrl, .extended = Extended(key, keypad)},
            PreTranslate());
    }
    // As Win32Program wires it.
    void Edit(FrmSelect& form) {
        // The click is counted before the form acts on it, as the constructor's handler counts it.
        // The form is held by reference and must outlive every later click.
        dialog_.OnButton([this, &form](std::string_view name) {
            ++clicks_[std::string(name)];
            form.ClickButton(name);
        });
        // A second call of Edit destroys the earlier input object before making the new one.
        input_.emplace(dialog_, form);
    }
    ImageControl& Preview() { return dialog_.imgPreview(); }

    Win32FrmSelectDialog& Dialog() { return dialog_; }

private:
    // The focus is looked up at each press, so a key pressed after Tab goes to the control that
    // Tab moved to.
    void Press(WPARAM key) { PressKey(GetFocus(), key, PreTranslate()); }
    std::function<bool(MSG&)> PreTranslate() {
        return [this](MSG& message) { return dialog_.PreTranslateMessage(message); };
    }

    // The order of these members matters: controls_ is built from dialog_, and input_ is given it
    // in Edit. Destruction runs in reverse, so both are gone before the dialog is.
    Win32FrmSelectDialog dialog_;
    Win32FormControls controls_;
    std::map<std::string, int> clicks_;
    std::optional<Win32ShowOrderInput> input_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FrmSelectWindow, Win32FrmSelectDriver);

namespace {

class Win32FrmSelectDialogTest : public ::testing::Test {
protected:
    // Declared in the order of need: the driver is built from the screen, and dialog_ refers into
    // the driver.
    FakeScreen screen_;
    Win32FrmSelectDriver driver_{screen_};
    Win32FrmSelectDialog& dialog_ = driver_.Dialog();
};

// Rect measures a control from its parent's client area. Its numbers are therefore positions in
// the window only while no control, such as one inside Frame1, has another parent.
TEST_F(Win32FrmSelectDialogTest, EveryControlIsAChildOfTheWindowItself) {
    for (const auto& control : FrmSelectControls()) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(GetParent(dialog_.Control(control.name)), dialog_.Handle());
    }
}

// The window itself is not mirrored (WS_EX_LAYOUTRTL would mirror the preview's picture too):
// the texts of labels, frame and lists align right and read right to left; the push buttons keep
// their reading order, or a right-to-left reading would draw the "<" they are given as ">".
TEST_F(Win32FrmSelectDialogTest, ARightToLeftWindowReadsItsTextsRightToLeftButNotItsArrows) {
    ASSERT_TRUE(driver_.Controls().SetRightToLeft(true));
    EXPECT_FALSE(GetWindowLongPtrW(dialog_.Handle(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    struct Row {
        const char* name;
        LONG_PTR style;
        LONG_PTR exStyle;
    };
    // The extended styles must match exactly within anyRtl, so a row with 0 demands that none of
    // those bits is set. The plain style is only checked for the bits named, so a 0 there checks
    // nothing.
    const std::vector<Row> rows = {
        {"lblLeft", SS_RIGHT, WS_EX_RTLREADING},
        {"lblRight", SS_RIGHT, WS_EX_RTLREADING},
        {"Frame1", BS_RIGHT, WS_EX_RTLREADING},
        {"lstLeft", 0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {"lstRight", 0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {"cmdFromLeft", 0, 0},
        {"cmdOK", 0, 0},
    };
    // No row expects WS_EX_LAYOUTRTL; having it in the mask makes a mirrored control fail.
    const LONG_PTR anyRtl = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HWND control = dialog_.Control(row.name);
        EXPECT_EQ(GetWindowLongPtrW(control, GWL_EXSTYLE) & anyRtl, row.exStyle);
        EXPECT_EQ(GetWindowLongPtrW(control, GWL_STYLE) & row.style, row.style);
    }

    ASSERT_TRUE(driver_.Controls().SetRightToLeft(false));
    EXPECT_EQ(GetWindowLongPtrW(dialog_.Control("lblLeft"), GWL_EXSTYLE) & anyRtl, 0);
    // SS_LEFT is 0 and cannot be tested as a bit, so the whole type field is cut out and compared.
    // A leftover SS_RIGHT would show up in it.
    EXPECT_EQ(GetWindowLongPtrW(dialog_.Control("lblLeft"), GWL_STYLE) & SS_TYPEMASK, SS_LEFT);
    EXPECT_EQ(driver_.Rect("imgPreview"), (PixelRect{552, 60, 242, 242})) << "as designed again";
}

TEST_F(Win32FrmSelectDialogTest, FontsUseTheAnsiCharacterSet) {
    for (const char* name : {"cmdReset", "cmdOK", "cmdCancel", "cmdUp", "cmdFromLeft", "Frame1",
                             "lstLeft", "lstRight", "lblLeft", "lblRight"}) {
        SCOPED_TRACE(name);
        // With DEFAULT_CHARSET the system's locale would decide the character set, and the same
        // font could come out differently from one machine to another.
        EXPECT_EQ(FontOf(dialog_.Control(name)).lfCharSet, ANSI_CHARSET);
    }
}

TEST_F(Win32FrmSelectDialogTest, ArrowButtonsAreBitmapButtons) {
    for (const char* name : {"cmdUp", "cmdDown"}) {
        SCOPED_TRACE(name);
        // BM_GETIMAGE, which ButtonPicture uses, tells only that a button holds a bitmap. Without
        // BS_BITMAP the button may draw its text as well, so the style is checked separately.
        EXPECT_TRUE(GetWindowLongPtrW(dialog_.Control(name), GWL_STYLE) & BS_BITMAP);
    }
}

}  // namespace
}  // namespace splash::testing
