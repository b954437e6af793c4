#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtMath>
#include <memory>
#include <string>

#include "QtTestSupport.h"
#include "app/Pictures.h"
#include "qt/QtFrmSelectDialog.h"
#include "qt/QtPictures.h"
#include "qt/QtScreen.h"
#include "support/ControlTours.h"

namespace splash::testing {
namespace {

// The screen's dots per inch for this run: QT_FONT_DPI, which the test runs at 120, 144 and 192
// set as a desktop at 125, 150 or 200 % does, and 96 without it.
int RunDpi() {
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    return dpi > 0 ? dpi : 96;
}

// The window shown on the real (offscreen) screen of this run, through the program's own
// screen adapter.
class QtScreenDensity : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        twipsPerPixel_ = 1440.0 / RunDpi();
        dialog_ = std::make_unique<QtFrmSelectDialog>(screen_);
        for (QtListBox* list : {&dialog_->lstLeft(), &dialog_->lstRight()}) {
            list->AddItems({{" SPLASH1.DAT", 1}, {" SPLASH2.DAT", 2}});
        }
        dialog_->show();
        QApplication::processEvents();
    }

    QtScreen screen_;
    double twipsPerPixel_ = 15;
    std::unique_ptr<QtFrmSelectDialog> dialog_;
};

TEST_F(QtScreenDensity, TheScreenIsMeasuredInItsOwnPixels) {
    SCOPED_TRACE(RunDpi());
    EXPECT_DOUBLE_EQ(screen_.TwipsPerPixelX(), twipsPerPixel_);
    EXPECT_DOUBLE_EQ(screen_.TwipsPerPixelY(), twipsPerPixel_);
    EXPECT_DOUBLE_EQ(dialog_->devicePixelRatioF(), 1.0)
        << "Qt draws the window as laid out, without a scale of its own on top";
}

TEST_F(QtScreenDensity, EveryControlLandsOnTheLayoutsPixels) {
    const PixelRect client = ClientPixels(twipsPerPixel_, twipsPerPixel_);
    EXPECT_EQ(dialog_->size(), QSize(client.width, client.height));
    for (const auto& control : FrmSelectControls()) {
        SCOPED_TRACE(std::string(control.name));
        const PixelRect rect =
            ControlPixels(control, twipsPerPixel_, twipsPerPixel_, PixelOrigin::Container);
        EXPECT_EQ(dialog_->Control(control.name)->geometry(),
                  QRect(rect.left, rect.top, rect.width, rect.height));
    }
}

TEST_F(QtScreenDensity, ListBoxesShowTheirWholeBorder) {
    for (QtListBox* list : {&dialog_->lstLeft(), &dialog_->lstRight()}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // The entries' area lies inside the frame on every side.
        const int frame = list->frameWidth();
        ASSERT_GT(frame, 0);
        ASSERT_FALSE(list->verticalScrollBar()->isVisible());
        EXPECT_EQ(list->viewport()->geometry(),
                  list->rect().adjusted(frame, frame, -frame, -frame));
        // And the frame is drawn: the middle pixel of each outer row and column is a frame
        // pixel, neither the white of the entries just inside it nor the window behind. (In
        // the image's own pixels, whatever scale Qt draws at.)
        const QImage shown = list->grab().toImage();
        const int inset = qCeil(frame * shown.devicePixelRatio());
        const QRgb background = dialog_->palette().color(QPalette::Window).rgb();
        const int w = shown.width();
        const int h = shown.height();
        const struct {
            const char* side;
            QPoint edge;
            QPoint inside;
        } sides[] = {
            {"top", {w / 2, 0}, {w / 2, inset}},
            {"bottom", {w / 2, h - 1}, {w / 2, h - 1 - inset}},
            {"left", {0, h / 2}, {inset, h / 2}},
            {"right", {w - 1, h / 2}, {w - 1 - inset, h / 2}},
        };
        for (const auto& side : sides) {
            SCOPED_TRACE(side.side);
            const QRgb edge = shown.pixel(side.edge);
            EXPECT_NE(edge, shown.pixel(side.inside));
            EXPECT_NE(edge, background);
        }
    }
}

TEST_F(QtScreenDensity, ArrowButtonsShowTheArrowsDrawnForTheScreen) {
    for (const ControlLayout& row : PictureButtons()) {
        SCOPED_TRACE(row.name);
        const auto picture = PictureAt(row.picture, twipsPerPixel_, twipsPerPixel_);
        ASSERT_TRUE(picture.has_value());
        const QSize size(picture->width, picture->height);
        QPushButton* button = dialog_->Button(row.name);
        EXPECT_EQ(button->iconSize(), size);
        EXPECT_EQ(button->icon().pixmap(size).toImage().convertToFormat(QImage::Format_RGB888),
                  ToImage(*picture));
        EXPECT_LT(size.width() + 4, button->width());
        EXPECT_LT(size.height() + 4, button->height());
    }
}

TEST_F(QtScreenDensity, TheIconIsDrawnAtEverySizeAScreenAsksFor) {
    const QIcon icon = dialog_->windowIcon();
    for (const int size : ProgramIconSizes()) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32),
                  ToImage(ProgramIconAt(size)));
    }
}

TEST_F(QtScreenDensity, FontsAreSizedForTheScreen) {
    for (const FontSample& row : kFontSamples) {
        SCOPED_TRACE(row.name);
        const QFontInfo shown(dialog_->Control(row.name)->font());
        EXPECT_NEAR(shown.pixelSize(), row.points * RunDpi() / 72.0, 1.0);
    }
}

// The window moved to a screen of another density (Qt's screenChanged, as a window manager's move
// gives it): laid out again from the layout's twips there, its pictures drawn anew, its fonts in
// points sized by Qt for that screen. Needs two screens of 96 and 144 dots per inch, which the
// offscreen platform makes from the configuration the QtScreenChange test run gives it.
TEST(QtScreenChange, TheWindowFollowsItToAScreenOfAnotherDensity) {
    TestApp();
    QScreen* denser = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->logicalDotsPerInchY() == 144) {
            denser = screen;
        }
    }
    if (!denser) {
        if (qEnvironmentVariableIsSet("SPLASH_TWO_SCREENS")) {
            FAIL() << "the offscreen platform made no screen of 144 dots per inch";
        }
        GTEST_SKIP() << "one screen only; the QtScreenChange test run has two";
    }
    QtScreen screen;
    QtFrmSelectDialog dialog(screen);
    screen.Follow(&dialog);
    int changes = 0;
    dialog.OnDensityChanged([&] { ++changes; });
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.windowHandle()->screen(), QGuiApplication::primaryScreen());
    ASSERT_EQ(dialog.size(), QSize(805, 394)) << "made at 96 dots per inch";

    dialog.windowHandle()->setScreen(denser);
    QApplication::processEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelX(), 10);
    const PixelRect client = ClientPixels(10, 10);
    EXPECT_EQ(dialog.size(), QSize(client.width, client.height));
    for (const auto& control : FrmSelectControls()) {
        SCOPED_TRACE(std::string(control.name));
        const PixelRect pixels = ControlPixels(control, 10, 10, PixelOrigin::Container);
        EXPECT_EQ(dialog.Control(control.name)->geometry(),
                  QRect(pixels.left, pixels.top, pixels.width, pixels.height));
    }
    for (const ControlLayout& row : PictureButtons()) {
        SCOPED_TRACE(row.name);
        const auto picture = PictureAt(row.picture, 10, 10);
        ASSERT_TRUE(picture.has_value());
        const QImage shown = dialog.Button(row.name)
                                 ->icon()
                                 .pixmap(QSize(picture->width, picture->height))
                                 .toImage();
        EXPECT_EQ(shown, ToImage(*picture).convertToFormat(shown.format()));
    }
    for (const FontSample& row : kFontSamples) {
        SCOPED_TRACE(row.name);
        QWidget* control = dialog.Control(row.name);
        EXPECT_NEAR(QFontInfo(QFont(control->font(), control)).pixelSize(), row.points * 2, 1.0)
            << "points at 144 dots per inch";
    }
}

}  // namespace
}  // namespace splash::testing
