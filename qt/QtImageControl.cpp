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
// files only; a fifo is never waited on. `version` tells this file as it is now from any other
// file or any other state of it.
bool OpenByName(const std::string& path, QFile& file, QtImageControl::FileVersion& version) {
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
    version = {static_cast<std::uint64_t>(info.st_dev),
               static_cast<std::uint64_t>(info.st_ino),
               static_cast<std::int64_t>(info.st_size),
               static_cast<std::int64_t>(info.st_mtim.tv_sec),
               static_cast<std::int64_t>(info.st_mtim.tv_nsec),
               static_cast<std::int64_t>(info.st_ctim.tv_sec),
               static_cast<std::int64_t>(info.st_ctim.tv_nsec)};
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
    FileVersion version;
    if (!OpenByName(path, file, version)) {
        ClearPicture();
        return false;
    }
    if (!last_.picture.isNull() && last_.path == path && last_.version == version) {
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
    const bool isBitmap = file.peek(2) == "BM";
    QImageReader reader(&file, isBitmap ? QByteArray("bmp") : QByteArray());
    reader.setAutoDetectImageFormat(!isBitmap);
    reader.setDecideFormatFromContent(!isBitmap);
    reader.setAutoTransform(false);
    picture_ = reader.read();
    if (!picture_.isNull()) {
        last_ = Decoded{path, version, picture_};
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
