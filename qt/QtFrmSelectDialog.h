#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/Layout.h"
#include "platform/Screen.h"
#include "qt/QtImageControl.h"
#include "qt/QtListBox.h"

namespace splash {

// The window frmSelect, built from the layout table at the screen's twips per pixel: a fixed-size
// dialog with a title bar and a close box, its thirteen controls placed, captioned, fonted and
// in tab order as the table says.
//
// Keys: the window asks ButtonForKey which button a key press clicks (Enter, Escape, Alt with a
// caption's access key) before any control or Qt's own shortcuts see it; the rest (Tab, Space on
// a button, the arrows in a list) Qt handles as usual. The close box calls the close handler and
// closes.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* Create(const ControlLayout& control, QWidget* parent);
    QPushButton* CreateButton(const ControlLayout& control, QWidget* parent);
    void Place(QWidget* widget, const ControlLayout& control) const;
    void SetTabOrder();
    // The position of `widget` in the layout table; -1 for the window itself or any other.
    int PositionOf(const QObject* widget) const;
    // The button a key press at `watched` clicks, if any (ButtonForKey).
    std::optional<int> ButtonFor(const QKeyEvent& key, const QObject* watched) const;

    const Screen& screen_;
    LayoutDirection direction_ = LayoutDirection::LeftToRight;
    std::array<QWidget*, kFrmSelectControlCount> controls_{};
    std::function<void(std::string_view)> button_;
    std::function<void()> closeBox_;
};

}  // namespace splash
