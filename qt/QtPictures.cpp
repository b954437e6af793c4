/*
 * Copies the program's own pictures into Qt images one pixel at a time, and gathers the icon
 * images, converted the same way, into one QIcon.
 */
#include "qt/QtPictures.h"

#include <QPixmap>

namespace splash {

QImage ToImage(const RgbPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb pixel = picture.At(x, y);
            image.setPixel(x, y, qRgb(pixel.red, pixel.green, pixel.blue));
        }
    }
    return image;
}

QImage ToImage(const IconImage& icon) {
    QImage image(icon.size, icon.size, QImage::Format_ARGB32);
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            // The pixel holds an index into the palette, and the mask is asked separately: a
            // masked pixel keeps its colour and only its alpha becomes 0.
            const Rgb colour = StandardPalette()[icon.ColourAt(x, y)];
            const int alpha = icon.TransparentAt(x, y) ? 0 : 255;
            image.setPixel(x, y, qRgba(colour.red, colour.green, colour.blue, alpha));
        }
    }
    return image;
}

QIcon ProgramQIcon() {
    QIcon icon;
    // Every size a screen may ask for, so that Qt never smooths a drawn image into another size.
    for (const int size : ProgramIconSizes()) {
        icon.addPixmap(QPixmap::fromImage(ToImage(ProgramIconAt(size))));
    }
    return icon;
}

}  // namespace splash
