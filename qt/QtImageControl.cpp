#include "qt/QtImageControl.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "app/Layout.h"
#include "catalogue/BitmapCheck.h"

namespace splash {
namespace {

// What the first bytes of a picture file say.
struct FileHead {
    // False when a bitmap's file cannot hold the pixels its header claims. Qt decodes into a
    // picture of the size the header claims before it reads a pixel, so a small file with a
    // large claim would be shown as whatever memory it was given (and take its time).
    bool holdsItsPixels = true;
    bool isBitmap = false;
};

FileHead ReadHead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};  // the loader reports what it cannot read
    }
    const QByteArray head = file.read(static_cast<qint64>(kBitmapCheckBytes));
    const qint64 size = file.size();
    return {BitmapHoldsItsPixels(
                std::string_view(head.constData(), static_cast<std::size_t>(head.size())),
                static_cast<std::uint64_t>(size < 0 ? 0 : size)),
            head.startsWith("BM")};
}

}  // namespace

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
    const QString name = QString::fromUtf8(path);
    const FileHead head = ReadHead(name);
    if (!head.holdsItsPixels) {
        ClearPicture();
        return false;
    }
    const QFileInfo file(name);
    if (!last_.picture.isNull() && last_.path == name && last_.size == file.size() &&
        last_.modified == file.lastModified()) {
        picture_ = last_.picture;
        scaled_ = QPixmap();
        update();
        return true;
    }
    last_ = Decoded{};
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    // The image files are named *.DAT: their format shows only in their contents. A bitmap goes
    // straight to Qt's own reader; finding the format from the contents asks every image plugin,
    // which loads each of them and the libraries they need, at a cost far above the picture's.
    QImageReader reader(name, head.isBitmap ? QByteArray("bmp") : QByteArray());
    reader.setAutoDetectImageFormat(!head.isBitmap);
    reader.setDecideFormatFromContent(!head.isBitmap);
    reader.setAutoTransform(false);
    picture_ = reader.read();
    if (!picture_.isNull()) {
        last_ = Decoded{name, file.size(), file.lastModified(), picture_};
    }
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
