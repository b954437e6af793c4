#include "qt/QtImageControl.h"

#include <QIODevice>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

#include "app/Layout.h"

namespace splash {
namespace {

// One picture's bytes as a device that Qt's bitmap reader reads front to back. The pages well
// behind the reader are handed back to the system as it goes, so that a large picture's bytes
// and its decoded pixels are never all held at once: the preview's peak stays that of the
// picture, as when the reader read from the file. A read behind what was handed back fails, and
// the picture with it, rather than decode the zeros found there.
class ConsumedBytes : public QIODevice {
public:
    explicit ConsumedBytes(std::string bytes) : bytes_(std::move(bytes)) {}

    qint64 size() const override { return static_cast<qint64>(bytes_.size()); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const auto at = static_cast<std::size_t>(pos());
        if (at < released_ || at > bytes_.size()) {
            return -1;
        }
        const std::size_t count =
            std::min(static_cast<std::size_t>(std::max<qint64>(maxSize, 0)), bytes_.size() - at);
        std::memcpy(data, bytes_.data() + at, count);
        ReleaseBefore(at);
        return static_cast<qint64>(count);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Handed back a megabyte at a time, whole pages only (the first and the last page of the
    // bytes may hold other data), and never the last megabyte before the reader: a reader may
    // look back a little.
    static constexpr std::size_t kStep = std::size_t{1} << 20;

    void ReleaseBefore(std::size_t at) {
        if (at < released_ + 2 * kStep) {
            return;
        }
        static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(bytes_.data());
        const std::uintptr_t from = (start + released_ + page - 1) / page * page;
        const std::uintptr_t to = (start + at - kStep) / page * page;
        if (to > from) {
            ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
            released_ = to - start;
        }
    }

    std::string bytes_;
    std::size_t released_ = 0;
};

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

bool QtImageControl::LoadPicture(std::string bytes) {
    // The picture on show goes first: its pixels and the new picture's are never held together.
    last_ = Decoded{};
    picture_ = QImage();
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    ConsumedBytes device(std::move(bytes));
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Bitmaps only, straight to Qt's own reader: finding the format from the contents would ask
    // every image plugin, which loads each of them and the libraries they need.
    QImageReader reader(&device, QByteArray("bmp"));
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    picture_ = reader.read();
    if (!picture_.isNull()) {
        last_ = Decoded{std::string(), picture_};
    }
    scaled_ = QPixmap();
    update();
    return !picture_.isNull();
}

void QtImageControl::NamePicture(const std::string& name) {
    if (!last_.picture.isNull()) {
        last_.name = name;
    }
}

bool QtImageControl::HasPicture(const std::string& name) const {
    return !name.empty() && !last_.picture.isNull() && last_.name == name;
}

bool QtImageControl::ShowPictureAgain(const std::string& name) {
    if (!HasPicture(name)) {
        ClearPicture();
        return false;
    }
    picture_ = last_.picture;
    scaled_ = QPixmap();
    update();
    return true;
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
