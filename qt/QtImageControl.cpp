#include "qt/QtImageControl.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "app/Layout.h"

namespace splash {

QtImageControl::QtImageControl(const Screen& screen, QWidget* parent)
    : QWidget(parent), screen_(screen) {
    setFocusPolicy(Qt::NoFocus);
}

double QtImageControl::Left() const {
    return x() * screen_.TwipsPerPixelX();
}

double QtImageControl::Top() const {
    return y() * screen_.TwipsPerPixelY();
}

double QtImageControl::Width() const {
    return width() * screen_.TwipsPerPixelX();
}

double QtImageControl::Height() const {
    return height() * screen_.TwipsPerPixelY();
}

void QtImageControl::SetLeft(double twips) {
    move(ToPixelsX(twips), y());
}

void QtImageControl::SetTop(double twips) {
    move(x(), ToPixelsY(twips));
}

void QtImageControl::SetWidth(double twips) {
    resize(std::max(0, ToPixelsX(twips)), height());
}

void QtImageControl::SetHeight(double twips) {
    resize(width(), std::max(0, ToPixelsY(twips)));
}

bool QtImageControl::LoadPicture(const std::string& path) {
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    QImageReader reader(QString::fromUtf8(path));
    // The image files are named *.DAT: their format shows only in their contents.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    QImage picture = reader.read();
    picture_ = std::move(picture);
    scaled_ = QPixmap();
    update();
    return !picture_.isNull();
}

void QtImageControl::ClearPicture() {
    picture_ = QImage();
    scaled_ = QPixmap();
    update();
}

void QtImageControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    if (scaled_.size() != size()) {
        scaled_ = QPixmap::fromImage(
            picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    QPainter(this).drawPixmap(0, 0, scaled_);
}

int QtImageControl::ToPixelsX(double twips) const {
    return TwipsToPixelsClamped(twips, screen_.TwipsPerPixelX());
}

int QtImageControl::ToPixelsY(double twips) const {
    return TwipsToPixelsClamped(twips, screen_.TwipsPerPixelY());
}

}  // namespace splash
