// Writes the program's icon as PNG files for the desktop: splash-select-32.png and
// splash-select-16.png in the folder given. Run at build time; the icon's source is the
// character art of app/Pictures.cpp.

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/Pictures.h"
#include "qt/QtPictures.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const auto& image : splash::ProgramIcon()) {
        const QString path = QStringLiteral("%1/splash-select-%2.png").arg(folder).arg(image.size);
        if (!splash::ToImage(image).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
