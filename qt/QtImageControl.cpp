#include "qt/QtImageControl.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Layout.h"

namespace splash {
namespace {

// A file name on Linux is bytes, not always UTF-8, and a QString cannot hold every name; so the
// file is opened by the very bytes the system gave, and Qt reads from that open file. Ordinary
// files only; a fifo is never waited on.
bool OpenByName(const std::string& path, QFile& file) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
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
    QFile file;
    if (!OpenByName(path, file)) {
        ClearPicture();
        return false;
    }
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    // The image files are named *.DAT: their format shows only in their contents. A bitmap goes
    // straight to Qt's own reader; finding the format from the contents asks every image plugin,
    // which loads each of them and the libraries they need, at a cost far above the picture's.
    const bool isBitmap = file.peek(2) == "BM";
    QImageReader reader(&file, isBitmap ? QByteArray("bmp") : QByteArray());
    reader.setAutoDetectImageFormat(!isBitmap);
    reader.setDecideFormatFromContent(!isBitmap);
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
