// The floor of a Qt program's start-up for bench/startup.sh: a fixed-size dialog of frmSelect's
// size with one empty list and one button, shown at once, and nothing else.

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "app/Layout.h"
#include "qt/QtScreen.h"

namespace {

QRect Pixels(const splash::ControlLayout& control, const splash::Screen& screen) {
    const double x = screen.TwipsPerPixelX();
    const double y = screen.TwipsPerPixelY();
    return QRect(splash::TwipsToPixels(control.left, x), splash::TwipsToPixels(control.top, y),
                 splash::TwipsToPixels(control.width, x), splash::TwipsToPixels(control.height, y));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const splash::QtScreen screen;
    const splash::WindowLayout& window = splash::FrmSelectWindow();
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    dialog.setFixedSize(splash::TwipsToPixels(window.clientWidth, screen.TwipsPerPixelX()),
                        splash::TwipsToPixels(window.clientHeight, screen.TwipsPerPixelY()));
    auto* list = new QListWidget(&dialog);
    list->setGeometry(Pixels(*splash::FindControl("lstLeft"), screen));
    auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
    button->setGeometry(Pixels(*splash::FindControl("cmdOK"), screen));
    dialog.show();
    return QApplication::exec();
}
