#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/Keys.h"
#include "app/Layout.h"
#include "platform/Screen.h"
#include "qt/QtImageControl.h"
#include "qt/QtListBox.h"

namespace splash {

// The Qt program's one key translator: a key event (KeyPress or ShortcutOverride) in the
// window's own terms, for AnswerKey to answer.
KeyPress ToKeyPress(const QKeyEvent& event);

// The window frmSelect, built from the layout table at the screen's twips per pixel: a fixed-size
// dialog with a title bar and a close box, its thirteen controls placed, captioned, fonted and
// in tab order as the table says.
//
// Keys: every key press at the window or a control is put in the window's terms here, and the
// window's logic says what it does (AnswerKey): an editing key, a button's click, nothing, or
// Qt's own handling (Tab, Space on a button, the arrows in a list). Enter, Escape and Alt with a
// character are claimed before any control or Qt's own shortcuts see them. The close box calls
// the close handler and closes.
class QtFrmSelectDialog : public QDialog {
    Q_OBJECT

public:
    explicit QtFrmSelectDialog(const Screen& screen, QWidget* parent = nullptr);

    // The control at its position in the layout table (0 to 12).
    QWidget* Control(int position) const;
    // The control named `name`; nullptr when the layout has none.
    QWidget* Control(std::string_view name) const;
    QPushButton* Button(std::string_view name) const;
    QtListBox& lstLeft() const;
    QtListBox& lstRight() const;
    QtImageControl& imgPreview() const;

    // Lays the window out for `direction`: every control on its rectangle for that direction
    // (ControlPixels), and Qt's layout direction with it, which aligns labels, the frame's title
    // and list entries to the right and reads them right to left. Push buttons keep reading left
    // to right, so that an arrow caption shows as the core gives it: Qt would draw "<" as ">"
    // in a right-to-left text. The preview's picture is drawn as it is, never mirrored.
    void SetDirection(LayoutDirection direction);
    LayoutDirection Direction() const { return direction_; }

    // Runs when a push button is clicked, by the mouse or a key, with the button's name.
    void OnButton(std::function<void(std::string_view)> handler) { button_ = std::move(handler); }
    // Runs when the user closes the window with its close box (or the window manager's close).
    void OnCloseBox(std::function<void()> handler) { closeBox_ = std::move(handler); }
    // Runs once the window has laid itself out again at a new density of its screen: moved to a
    // screen of another density, or its screen's own changed. Every control is then on the
    // layout's pixels there, with its pictures drawn for it; Qt sizes the fonts, which are in
    // points, for the screen itself. The preview is the logic's to fit.
    void OnDensityChanged(std::function<void()> handler) { densityChanged_ = std::move(handler); }

    // The keys, once the window's logic answers them: `answer` says what a key at a control (by
    // its position in the layout) does (FrmSelect::AnswerKey, from the window's own state: its
    // captions, whether it edits, whether a drag is under way), `run` does the editing command it
    // names, and `type` finds an entry by the text typed into a list, and says whether it took
    // the text. Without them only Enter, Escape and the buttons' access keys are the window's.
    struct EditKeys {
        std::function<KeyAnswer(const KeyPress&, int at)> answer;
        std::function<void(EditCommand)> run;
        std::function<bool(OrderList, std::string_view typed, std::uint32_t time)> type;
    };
    void OnEditKeys(EditKeys keys) { editKeys_ = std::move(keys); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Starts watching the screen the window is shown on, once it has a native window.
    void showEvent(QShowEvent* event) override;

private:
    // The caption the push button at `position` shows; empty for any other control.
    std::string ButtonCaption(int position) const;
    QWidget* Create(const ControlLayout& control, QWidget* parent);
    QPushButton* CreateButton(const ControlLayout& control, QWidget* parent);
    void Place(QWidget* widget, const ControlLayout& control) const;
    // Every control moved to its rectangle at the screen's density and in the window's direction.
    void PlaceControls();
    // The arrow picture of a button, drawn for the screen's density.
    void ShowPicture(QPushButton* button, const ControlLayout& control) const;
    // Follows density changes of `screen`, the one the window is on now.
    void WatchScreen(QScreen* screen);
    // Lays the window out again when the screen's density is not the one it is laid out for.
    void FollowDensity();
    void SetTabOrder();
    // The position of `widget` in the layout table; -1 for the window itself or any other.
    int PositionOf(const QObject* widget) const;
    // Gives the default border to the button DefaultBorderButton names for the focus there.
    void ShowDefaultBorder(int focused);

    const Screen& screen_;
    LayoutDirection direction_ = LayoutDirection::LeftToRight;
    std::array<QWidget*, kFrmSelectControlCount> controls_{};
    std::function<void(std::string_view)> button_;
    std::function<void()> closeBox_;
    std::function<void()> densityChanged_;
    // The density the window is laid out for, in twips per pixel.
    double laidOutX_ = 0;
    double laidOutY_ = 0;
    QMetaObject::Connection screenWatch_;
    QMetaObject::Connection densityWatch_;
    EditKeys editKeys_;
};

}  // namespace splash
