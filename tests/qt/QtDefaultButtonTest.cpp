/*
 * Checks which push button carries the default border as the focus moves through the shown window.
 * After each move, the button Qt marks as default is compared with the one DefaultBorderButton
 * gives for the focused control's position. The focus is moved both by setFocus and by key
 * presses. The window must be active first, as the application has no focus widget otherwise.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "app/Keys.h"
#include "qt/QtFrmSelectDialog.h"
#include "support/ControlTours.h"
#include "tests/fakes/FakeScreen.h"

namespace splash::testing {
namespace {

// The window shown and active, and which of its push buttons Qt draws as the default button
// (QPushButton::isDefault, the DefaultButton feature of the style's button option).
class QtDefaultButtonTest : public ::testing::Test {
protected:
    // The dialog is held by pointer so that it can be created here, after TestApp() has made the
    // application.
    void SetUp() override {
        TestApp();
        dialog_ = std::make_unique<QtFrmSelectDialog>(screen_);
        ASSERT_TRUE(ShowActive(*dialog_)) << "the window never became active";
    }

    // Collects every default button in layout order, not just the first, so a second border fails
    // the comparison. Button() is null for controls that are not push buttons.
    std::vector<std::string> Bordered() const {
        std::vector<std::string> names;
        for (const auto& control : FrmSelectControls()) {
            if (const QPushButton* button = dialog_->Button(control.name);
                button && button->isDefault()) {
                names.emplace_back(control.name);
            }
        }
        return names;
    }

    // Relies on each widget's object name being its control's name; without a focus widget the
    // result is empty.
    std::string FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string();
    }

    // With the focus where it is now, the border is on the one button the core names.
    void ExpectBorderWhereTheCoreSays() {
        const std::string focus = FocusName();
        SCOPED_TRACE("focus on " + focus);
        const auto position = DefaultBorderButton(ControlPosition(focus));
        // Stops here when the core names no button, since the next statement reads the value.
        ASSERT_TRUE(position.has_value());
        const std::string expected(FrmSelectControls()[static_cast<std::size_t>(*position)].name);
        EXPECT_EQ(Bordered(), std::vector<std::string>{expected});
    }

    FakeScreen screen_;
    std::unique_ptr<QtFrmSelectDialog> dialog_;
};

TEST_F(QtDefaultButtonTest, OKHasTheBorderWhenTheWindowOpens) {
    ASSERT_EQ(FocusName(), "lstLeft");
    EXPECT_EQ(Bordered(), std::vector<std::string>{"cmdOK"});
}

TEST_F(QtDefaultButtonTest, TheBorderFollowsTheFocusSetOnEveryControl) {
    for (const std::string& name : FocusTourThereAndBack()) {
        // Moves the focus without a key press, so the border has to follow the focus itself and
        // not the Tab handling.
        dialog_->Control(name)->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(FocusName(), name);
        ExpectBorderWhereTheCoreSays();
    }
}

TEST_F(QtDefaultButtonTest, TabThenShiftTabFromTheLeftListGivesOKItsBorderBack) {
    ASSERT_EQ(FocusName(), "lstLeft");
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "cmdFromLeft");
    ExpectBorderWhereTheCoreSays();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(FocusName(), "lstLeft");
    ExpectBorderWhereTheCoreSays();
}

TEST_F(QtDefaultButtonTest, TheBorderFollowsTabAndShiftTabAroundTheWindow) {
    // Nine presses must lead back to the start; a control added to or taken from the tab order
    // changes this number.
    const int stops = 9;  // the seven buttons and the two lists
    for (int i = 0; i < stops; ++i) {
        PressKey(Qt::Key_Tab);
        ExpectBorderWhereTheCoreSays();
    }
    EXPECT_EQ(FocusName(), "lstLeft") << "once round";
    for (int i = 0; i < stops; ++i) {
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        ExpectBorderWhereTheCoreSays();
    }
    EXPECT_EQ(FocusName(), "lstLeft") << "once round backwards";
}

}  // namespace
}  // namespace splash::testing
