// Writes the program's icon as PNG files for the desktop, splash-select-<size>.png in the folder
// given, for sizes 16, 32, 48 and 256. Run at build time; the icon's source is the character art
// of app/Pictures.cpp.

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/Pictures.h"
#include "qt/QtPictures.h"

namespace {

// The desktop's sizes and the drawn image each comes from. The two drawn sizes are written as
// they are; the larger ones repeat the pixels of the 32-pixel drawing (no smoothing), which keeps
// the art sharp where a smoothed enlargement would blur every outline.
struct IconFile {
    int size;
    int drawnSize;
};
constexpr IconFile kIconFiles[] = {{16, 16}, {32, 32}, {48, 32}, {256, 32}};

QImage Drawn(int size) {
    for (const auto& image : splash::ProgramIcon()) {
        if (image.size == size) {
            return splash::ToImage(image);
        }
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const IconFile& file : kIconFiles) {
        const QImage image =
            Drawn(file.drawnSize)
                .scaled(file.size, file.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString path = QStringLiteral("%1/splash-select-%2.png").arg(folder).arg(file.size);
        if (image.isNull() || !image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
