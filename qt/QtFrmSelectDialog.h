#pragma once

#include <QDialog>
#include <QPushButton>
#include <array>
#include <functional>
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
// Keys: Escape clicks the cancel button wherever the focus is; Enter clicks the push button that
// has the focus, and the default button when a list has it; a caption's access key (Alt+R for
// "&Reset to Defaults") clicks its button. The close box calls the close handler and closes.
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

    // Runs when the user closes the window with its close box (or the window manager's close).
    void OnCloseBox(std::function<void()> handler) { closeBox_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* Create(const ControlLayout& control, QWidget* parent);
    QPushButton* CreateButton(const ControlLayout& control, QWidget* parent);
    void Place(QWidget* widget, const ControlLayout& control) const;
    void SetTabOrder();
    QPushButton* ButtonWithRole(ButtonRole role) const;

    const Screen& screen_;
    std::array<QWidget*, kFrmSelectControlCount> controls_{};
    std::function<void()> closeBox_;
};

}  // namespace splash
