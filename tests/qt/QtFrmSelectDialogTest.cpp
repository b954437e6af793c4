/*
 * Puts the real Qt dialog through the shared window suite and adds tests of Qt's own parenting,
 * text direction and fonts. The driver turns the suite's neutral calls into Qt events and reads
 * geometry, fonts, pixels and focus back from the widgets. Button clicks are counted from
 * construction on, while editing by mouse and keyboard reaches a form only after Edit has
 * connected one. Key input needs a focused widget, so a test shows the window before it presses
 * keys.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPushButton>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QtTestSupport.h"
#include "qt/QtFonts.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrmSelectDialog.h"
#include "qt/QtShowOrderInput.h"
#include "support/FrmSelectWindowSuite.h"
#include "tests/fakes/FakeScreen.h"

namespace splash::testing {
namespace {

// Qt has two codes for Enter, one for the main key and one for the keypad; the other keys share
// one code, and Press marks the keypad with a modifier instead.
int QtKey(Key key, bool keypad) {
    switch (key) {
        case Key::Enter:
            return keypad ? Qt::Key_Enter : Qt::Key_Return;
        case Key::Escape:
            return Qt::Key_Escape;
        case Key::Insert:
            return Qt::Key_Insert;
        case Key::Delete:
            return Qt::Key_Delete;
        case Key::Left:
            return Qt::Key_Left;
        case Key::Right:
            return Qt::Key_Right;
        case Key::Up:
            return Qt::Key_Up;
        case Key::Down:
            return Qt::Key_Down;
        case Key::Z:
            return Qt::Key_Z;
        case Key::Y:
            return Qt::Key_Y;
        // Handled by name and not by a default, so a compiler that warns about unhandled
        // enumerators can point out a newly added key.
        case Key::Other:
            break;
    }
    return Qt::Key_unknown;
}

}  // namespace

// QtFrmSelectDialog for the window suite. Keys go to the widget that has the focus as Qt events,
// through the shortcut map first as a real key's would.
class QtFrmSelectDriver {
public:
    static constexpr FontSize kFontSize = FontSize::Points;

    explicit QtFrmSelectDriver(const Screen& screen) : dialog_(screen) {
        for (const auto& control : FrmSelectControls()) {
            // Button gives null for controls that are not push buttons, and those are passed over.
            if (QPushButton* button = dialog_.Button(control.name)) {
                // The handler outlives this loop, so it keeps its own copy of the name.
                const std::string name(control.name);
                QObject::connect(button, &QPushButton::clicked, [this, name] { ++clicks_[name]; });
            }
        }
    }

    // Any name other than lstLeft yields the right list, a misspelt one included.
    ListBox& List(std::string_view name) {
        return name == "lstLeft" ? dialog_.lstLeft() : dialog_.lstRight();
    }
    FormControls& Controls() { return controls_; }

    PixelRect Rect(std::string_view name) const {
        const QWidget* control = dialog_.Control(name);
        // A control inside Frame1 has its geometry relative to the frame, so its corner is mapped
        // to the window. With the frame at (8, 8), cmdUp at (260, 312) is reported at (268, 320).
        const QPoint corner = control->mapTo(&dialog_, QPoint(0, 0));
        return {corner.x(), corner.y(), control->width(), control->height()};
    }
    PixelSize ClientSize() const { return {dialog_.width(), dialog_.height()}; }
    WindowFrame Frame() const {
        const Qt::WindowFlags flags = dialog_.windowFlags();
        const auto sizes = dialog_.windowIcon().availableSizes();
        // The values are positional and must follow the field order of WindowFrame. The sixth says
        // whether the window can be resized: equal minimum and maximum sizes mean it is fixed.
        return {dialog_.isWindow(),
                flags.testFlag(Qt::WindowTitleHint),
                flags.testFlag(Qt::WindowCloseButtonHint),
                flags.testFlag(Qt::WindowMinimizeButtonHint),
                flags.testFlag(Qt::WindowMaximizeButtonHint),
                dialog_.minimumSize() != dialog_.maximumSize(),
                sizes.contains(QSize(32, 32)),
                sizes.contains(QSize(16, 16))};
    }
    std::string WindowCaption() const { return dialog_.windowTitle().toStdString(); }
    std::string Caption(std::string_view name) const { return ShownCaption(dialog_.Control(name)); }
    std::string ToolTip(std::string_view name) const {
        return dialog_.Control(name)->toolTip().toStdString();
    }
    DisplayedFont Font(std::string_view name) const {
        const QFont font = dialog_.Control(name)->font();
        // value(0) gives an empty string when the font lists no family, where first() would need a
        // list that is not empty. The size is in points, as kFontSize announces, and the field
        // after it stays 0.
        return {font.families().value(0).toStdString(),
                font.pointSizeF(),
                0,
                font.weight(),
                font.italic(),
                font.underline(),
                font.strikeOut()};
    }
    // The icon at the size the button shows it.
    ShownPicture ButtonPicture(std::string_view name) const {
        // The name has to be that of a push button, as the result is used without a null check.
        const QPushButton* button = dialog_.Button(name);
        const QSize size = button->iconSize();
        const QImage shown = button->icon().pixmap(size).toImage();
        ShownPicture picture{size.width(), size.height(), {}};
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                picture.pixels.push_back(shown.pixel(x, y) & 0xFFFFFF);
            }
        }
        return picture;
    }

    // Draws the control together with its children into an image, so it also works for a window
    // that is not on screen.
    ShownPicture Painted(std::string_view name) const {
        const QImage shown = dialog_.Control(name)->grab().toImage();
        ShownPicture picture{shown.width(), shown.height(), {}};
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                picture.pixels.push_back(shown.pixel(x, y) & 0xFFFFFF);
            }
        }
        return picture;
    }
    bool ShowPicture(const std::string& bytes) { return dialog_.imgPreview().LoadPicture(bytes); }

    // Qt gives keyboard focus only to widgets of the active window, so the wait for activation
    // comes before any key press. A failure ends this function, not the test that called it.
    void Show() { ASSERT_TRUE(ShowActive(dialog_)) << "the window never became active"; }
    bool Visible() const { return dialog_.isVisible(); }
    void Focus(std::string_view name) { dialog_.Control(name)->setFocus(); }
    std::string FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string();
    }
    void PressTab() { PressKey(Qt::Key_Tab); }
    void PressEnter() { PressKey(Qt::Key_Return); }
    void PressEscape() { PressKey(Qt::Key_Escape); }
    void PressSpace() { PressKey(Qt::Key_Space); }
    // Expects a lower-case letter from a to z. Qt's letter codes are consecutive, so 'r' is 17
    // past Key_A, which is Key_R.
    void PressAlt(char letter) { PressKey(Qt::Key_A + (letter - 'a'), Qt::AltModifier); }
    void PressLetter(char letter) { PressKey(Qt::Key_A + (letter - 'a')); }
    void Wait(int milliseconds) {
        // The condition never holds, so the wait lasts its full time.
        WaitUntil([] { return false; }, milliseconds);
    }
    void CloseBox() { dialog_.close(); }
    void OnCloseBox(std::function<void()> handler) { dialog_.OnCloseBox(std::move(handler)); }
    std::map<std::string, int> Clicks() const { return clicks_; }
    void ClearClicks() { clicks_.clear(); }
    void Press(Key key, KeyModifiers modifiers, bool keypad) {
        Qt::KeyboardModifiers held;
        held.setFlag(Qt::ControlModifier, modifiers.ctrl);
        held.setFlag(Qt::ShiftModifier, modifiers.shift);
        held.setFlag(Qt::AltModifier, modifiers.alt);
        held.setFlag(Qt::KeypadModifier, keypad);
        PressKey(QtKey(key, keypad), held);
    }
    // As QtProgram wires it.
    void Edit(FrmSelect& form) {
        // The form is held by reference and has to outlive its use by the dialog.
        dialog_.OnButton([&form](std::string_view name) { form.ClickButton(name); });
        // On a second call the new input object is built before the old one is destroyed.
        input_ = std::make_unique<QtShowOrderInput>(dialog_, form);
    }
    ImageControl& Preview() { return dialog_.imgPreview(); }

    QtFrmSelectDialog& Dialog() { return dialog_; }

private:
    // The application comes first because the dialog is a widget; input_ comes last so that it is
    // destroyed before the dialog it was given.
    QApplication& app_ = TestApp();  // before any widget
    QtFrmSelectDialog dialog_;
    QtFormControls controls_{dialog_};
    std::map<std::string, int> clicks_;
    std::unique_ptr<QtShowOrderInput> input_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, FrmSelectWindow, QtFrmSelectDriver);

namespace {

class QtFrmSelectDialogTest : public ::testing::Test {
protected:
    FakeScreen screen_;
    QtFrmSelectDriver driver_{screen_};
    QtFrmSelectDialog& dialog_ = driver_.Dialog();
};

TEST_F(QtFrmSelectDialogTest, TheFramesControlsAreItsChildren) {
    for (const char* inFrame : {"cmdUp", "lstLeft", "lblRight"}) {
        EXPECT_EQ(dialog_.Control(inFrame)->parentWidget(), dialog_.Control("Frame1")) << inFrame;
    }
    EXPECT_EQ(dialog_.Control("cmdOK")->parentWidget(), &dialog_);
    // Geometry is relative to the parent, so these are coordinates within Frame1 and not within
    // the window.
    EXPECT_EQ(dialog_.Control("cmdUp")->geometry(), QRect(260, 312, 29, 25)) << "in the frame";
}

// Qt mirrors what it draws by the layout direction: texts align and read right to left. A push
// button keeps reading left to right, or Qt would draw the "<" it is given as ">".
TEST_F(QtFrmSelectDialogTest, ARightToLeftWindowReadsItsTextsRightToLeftButNotItsArrows) {
    ASSERT_TRUE(driver_.Controls().SetRightToLeft(true));
    for (const char* name : {"lblLeft", "lblRight", "Frame1", "lstLeft", "lstRight"}) {
        EXPECT_EQ(dialog_.Control(name)->layoutDirection(), Qt::RightToLeft) << name;
    }
    // A child widget takes its parent's direction unless it has one set, so the buttons need their
    // own to stay left to right.
    for (const char* name : {"cmdFromLeft", "cmdFromRight", "cmdOK", "cmdUp"}) {
        EXPECT_EQ(dialog_.Control(name)->layoutDirection(), Qt::LeftToRight) << name;
    }
    // Mirrored within the frame's width of 533: 533 - 260 - 29 = 244. The row and the size stay as
    // they were.
    EXPECT_EQ(dialog_.Control("cmdUp")->geometry(), QRect(244, 312, 29, 25)) << "in the frame";

    ASSERT_TRUE(driver_.Controls().SetRightToLeft(false));
    EXPECT_EQ(dialog_.Control("lblLeft")->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(driver_.Rect("imgPreview"), (PixelRect{552, 60, 242, 242})) << "as designed again";
}

TEST_F(QtFrmSelectDialogTest, LabelsAndListsShowTheWindowFont) {
    EXPECT_DOUBLE_EQ(dialog_.font().pointSizeF(), 10.2);
    // QFont answers with the family asked for, even where another face is drawn; the next test
    // looks at the face in use.
    EXPECT_EQ(dialog_.Control("lblLeft")->font().families().first(), QStringLiteral("Arial"));
}

TEST_F(QtFrmSelectDialogTest, ArialFallsBackToAFaceWithItsMetrics) {
    // QFontInfo resolves the request against the installed fonts, so it names the face that is
    // really shown. A face of other widths would make texts run longer or shorter than the layout
    // allows for.
    const QFontInfo shown(MakeFont({"Arial", 10.2, 400}));
    const QString family = shown.family();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans" || family == "Arimo")
        << family.toStdString() << " is shown for Arial; install fonts-liberation";
}

}  // namespace
}  // namespace splash::testing
