#include "qt/QtWindow.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "app/Layout.h"

namespace splash {
namespace {

// The icon bits of a Windows message box style.
constexpr int kIconMask = 0x70;
constexpr int kIconStop = 16;
constexpr int kIconQuestion = 32;

QMessageBox::Icon IconOf(int style) {
    switch (style & kIconMask) {
        case kIconStop:
            return QMessageBox::Critical;
        case kIconQuestion:
            return QMessageBox::Question;
        case kMbIconExclamation:
            return QMessageBox::Warning;
        case kMbIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

double QtWindow::Width() const {
    return window_.frameGeometry().width() * screen_.TwipsPerPixelX();
}

double QtWindow::Height() const {
    return window_.frameGeometry().height() * screen_.TwipsPerPixelY();
}

void QtWindow::Move(std::int32_t left, std::int32_t top) {
    // For a top-level window, move() places the outer frame's corner.
    window_.move(WindowTwipsToPixels(left, screen_.TwipsPerPixelX()),
                 WindowTwipsToPixels(top, screen_.TwipsPerPixelY()));
}

void QtWindow::MessageBox(const std::string& prompt, const std::string& title, int style) {
    // Before the window is shown it cannot be a parent; the box then centres on the screen.
    QWidget* parent = window_.isVisible() ? &window_ : nullptr;
    QMessageBox box(IconOf(style), QString::fromUtf8(title), QString::fromUtf8(prompt),
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtWindow::EndProgram() {
    ended_ = true;
    window_.setEnabled(false);
    window_.hide();
    QCoreApplication::exit(0);
}

}  // namespace splash
