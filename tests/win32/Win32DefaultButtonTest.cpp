/*
 * Drives the Win32 dialog frmSelect and checks which push button is drawn as the default and which
 * one the window reports as its default. The fixture builds the dialog on a fake screen with both
 * lists filled; the tests then move the focus by SetFocus, posted keys or posted clicks. After a
 * move they hold the buttons' styles and the window's DM_GETDEFID answer against
 * DefaultBorderButton for the control that has the focus. Posted messages act only once they are
 * pumped, so a check has to follow the pumping.
 */
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "app/Keys.h"
#include "support/ControlTours.h"
#include "tests/fakes/FakeScreen.h"
#include "win32/Win32FrmSelectDialog.h"

namespace splash::testing {
namespace {

// The window with its lists filled, and what its push buttons show: which of them carries the
// default button's heavy border (BS_DEFPUSHBUTTON), read back from the buttons' styles.
class Win32DefaultButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog_ = std::make_unique<Win32FrmSelectDialog>(screen_);
        // A button that was never clicked has no entry, so an empty map proves that nothing was
        // pressed.
        dialog_->OnButton([this](std::string_view name) { ++clicks_[std::string(name)]; });
        for (Win32ListBox* list : {&dialog_->lstLeft(), &dialog_->lstRight()}) {
            list->AddItems({{" SPLASH1.DAT", 1}, {" SPLASH2.DAT", 2}});
            list->SetListIndex(0);
        }
        PumpMessages();
    }

    // Every push button drawn as the default button, by name in table order.
    std::vector<std::string> Bordered() const {
        std::vector<std::string> names;
        for (const auto& control : FrmSelectControls()) {
            if (control.kind != ControlKind::PushButton) {
                continue;
            }
            const LONG_PTR style = GetWindowLongPtrW(dialog_->Control(control.name), GWL_STYLE);
            // The button type is a number in the low bits and not a flag, so it is masked out and
            // compared whole: BS_AUTOCHECKBOX is 3 and would pass a plain test for the bit of
            // BS_DEFPUSHBUTTON, which is 1.
            if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                names.emplace_back(control.name);
            }
        }
        return names;
    }

    // The button the window names as its default (DM_GETDEFID), by name; empty for none.
    std::string DefaultId() const {
        const LRESULT answer = SendMessageW(dialog_->Handle(), DM_GETDEFID, 0, 0);
        // The answer packs DC_HASDEFID in the high word and the id in the low word; without that
        // mark the low word names no button.
        if (HIWORD(answer) != DC_HASDEFID) {
            return {};
        }
        for (const auto& control : FrmSelectControls()) {
            if (Win32FrmSelectDialog::ControlId(control.name) == LOWORD(answer)) {
                return std::string(control.name);
            }
        }
        return {};
    }

    // What the core says the border belongs to with the focus on `name` ("" for none).
    static std::string Expected(const std::string& name) {
        const auto position = DefaultBorderButton(ControlPosition(name));
        return position ? std::string(FrmSelectControls()[static_cast<std::size_t>(*position)].name)
                        : std::string();
    }

    std::string FocusName() const {
        HWND focus = GetFocus();
        for (const auto& control : FrmSelectControls()) {
            // GetFocus gives null when no window of this thread has the focus; the check keeps
            // that from matching a control whose handle is null.
            if (focus && dialog_->Control(control.name) == focus) {
                return std::string(control.name);
            }
        }
        return {};
    }

    void ExpectBorderWhereTheCoreSays() {
        const std::string focus = FocusName();
        SCOPED_TRACE("focus on " + focus);
        // Compared as a list of one, so a border left behind on the previous button fails as well
        // as a missing one.
        EXPECT_EQ(Bordered(), std::vector<std::string>{Expected(focus)});
        EXPECT_EQ(DefaultId(), Expected(focus));
    }

    // A key press posted at the focus, through the window's own key handling; Shift held down
    // in the thread's key state for Shift+Tab.
    void Press(WPARAM key, bool shift = false) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE before = keys[VK_SHIFT];
        // 0x80 marks a key as down. Without `shift` the entry is cleared, so a Shift already held
        // cannot turn Tab into Shift+Tab.
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        PressKey(GetFocus(), key,
                 [this](MSG& message) { return dialog_->PreTranslateMessage(message); });
        keys[VK_SHIFT] = before;
        SetKeyboardState(keys);
    }

    // Declared before dialog_, which is built on it, so that it outlives the dialog.
    FakeScreen screen_;
    std::unique_ptr<Win32FrmSelectDialog> dialog_;
    std::map<std::string, int> clicks_;
};

TEST_F(Win32DefaultButtonTest, OKHasTheBorderWhenTheWindowOpens) {
    ASSERT_EQ(FocusName(), "lstLeft");
    EXPECT_EQ(Bordered(), std::vector<std::string>{"cmdOK"});
    EXPECT_EQ(DefaultId(), "cmdOK");
}

TEST_F(Win32DefaultButtonTest, TheBorderFollowsTheFocusSetOnEveryControl) {
    for (const std::string& name : FocusTourThereAndBack()) {
        SetFocus(dialog_->Control(name));
        PumpMessages();
        // Stops if the focus did not arrive; otherwise the border would be checked for the control
        // that kept it, and could pass.
        ASSERT_EQ(FocusName(), name);
        ExpectBorderWhereTheCoreSays();
    }
}

TEST_F(Win32DefaultButtonTest, TabThenShiftTabFromTheLeftListGivesOKItsBorderBack) {
    ASSERT_EQ(FocusName(), "lstLeft");
    Press(VK_TAB);
    ASSERT_EQ(FocusName(), "cmdFromLeft");
    ExpectBorderWhereTheCoreSays();
    Press(VK_TAB, true);
    ASSERT_EQ(FocusName(), "lstLeft");
    ExpectBorderWhereTheCoreSays();
    Press(VK_RETURN);
    // The whole map is compared: Enter in the list clicks cmdOK once, and neither Tab clicked
    // anything.
    EXPECT_EQ(clicks_, (std::map<std::string, int>{{"cmdOK", 1}}));
}

TEST_F(Win32DefaultButtonTest, TheBorderFollowsTabAndShiftTabAroundTheWindow) {
    const int stops = 9;  // the seven buttons and the two lists
    // Both rounds begin on lstLeft: nine Tabs lead back to it, and the nine Shift+Tabs start from
    // there.
    for (const bool shift : {false, true}) {
        for (int i = 0; i < stops; ++i) {
            Press(VK_TAB, shift);
            ExpectBorderWhereTheCoreSays();
        }
        EXPECT_EQ(FocusName(), "lstLeft") << "once round";
    }
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(Win32DefaultButtonTest, AClickedButtonTakesTheBorderAndAClickedListGivesItBack) {
    HWND reset = dialog_->Control("cmdReset");
    PostMessageW(reset, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The release has to fall inside the button to count as a click, so it repeats the point of
    // the press.
    PostMessageW(reset, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpMessages();
    ASSERT_EQ(FocusName(), "cmdReset");
    ExpectBorderWhereTheCoreSays();
    EXPECT_EQ(clicks_, (std::map<std::string, int>{{"cmdReset", 1}}));

    HWND list = dialog_->Control("lstRight");
    ClickAt(list, EntryCentre(list, 1));
    ASSERT_EQ(FocusName(), "lstRight");
    ExpectBorderWhereTheCoreSays();
}

TEST_F(Win32DefaultButtonTest, APictureButtonKeepsItsPictureThroughTheBorder) {
    // Gives cmdUp the border and takes it away again. The button type shares one style value with
    // BS_BITMAP and WS_TABSTOP, so a change of type that wrote the value afresh would lose them.
    for (const char* name : {"cmdUp", "lstLeft"}) {
        SetFocus(dialog_->Control(name));
        PumpMessages();
    }
    HWND up = dialog_->Control("cmdUp");
    EXPECT_TRUE(GetWindowLongPtrW(up, GWL_STYLE) & BS_BITMAP);
    // The style bit only says that a picture is drawn; this asks whether the bitmap is still
    // attached.
    EXPECT_NE(SendMessageW(up, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_TRUE(GetWindowLongPtrW(up, GWL_STYLE) & WS_TABSTOP);
}

}  // namespace
}  // namespace splash::testing
