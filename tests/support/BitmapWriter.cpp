/*
 * Builds uncompressed bitmap files in memory for tests, and can write bytes to disk. BitmapBytes
 * joins the headers, the palette and the pixel rows, while BitmapHeaders gives the same start
 * without the pixels, working out their size from the shape.
 */
#include "support/BitmapWriter.h"

#include <cassert>
#include <fstream>

namespace splash::testing {

namespace {

constexpr std::uint32_t kGreyPaletteEntries = 256;

bmp::Rgb RedOverBlue(std::int32_t, std::int32_t y, std::int32_t height) {
    // For an odd height the middle row is red: with height 3, y = 1 gives 2 < 3 and only y = 2 is
    // blue.
    return 2 * y < height ? bmp::Rgb{220, 30, 30} : bmp::Rgb{30, 30, 220};
}

// Both the header's entry count and the palette itself come from here, so the two can't disagree.
std::uint32_t PaletteEntries(const BitmapShape& shape) {
    return shape.bitsPerPixel == 8 ? kGreyPaletteEntries : 0;
}

std::string Palette(const BitmapShape& shape) {
    std::string out;
    for (std::uint32_t i = 0; i < PaletteEntries(shape); ++i) {
        // The multiplication copies i into three bytes: 0x12 becomes 0x121212, stored as 12 12 12
        // 00. Entry i is thus grey level i.
        bmp::AppendLe(out, i * 0x010101u, 4);
    }
    return out;
}

void AppendPixel(std::string& out, const bmp::Rgb& p, int bitsPerPixel) {
    if (bitsPerPixel == 8) {
        // The weights add up to 100, so the result stays within 0 to 255 and serves directly as
        // the palette index. The default red gives (6600 + 1770 + 330) / 100 = 87 and the blue 50,
        // so the halves still differ in grey.
        out.push_back(static_cast<char>((p.r * 30 + p.g * 59 + p.b * 11) / 100));
        return;
    }
    out.push_back(static_cast<char>(p.b));
    out.push_back(static_cast<char>(p.g));
    out.push_back(static_cast<char>(p.r));
    if (bitsPerPixel == 32) {
        out.push_back('\0');
    }
}

std::string PixelData(const BitmapShape& shape) {
    const std::uint32_t stride = bmp::RowStride(shape.width, shape.bitsPerPixel);
    std::string out;
    for (std::int32_t row = 0; row < shape.height; ++row) {
        // Rows are produced in file order, and y is the picture row that belongs there: bottom-up
        // with height 3, the first stored row is y = 2.
        const std::int32_t y = shape.topDown ? row : shape.height - 1 - row;
        const std::size_t start = out.size();
        for (std::int32_t x = 0; x < shape.width; ++x) {
            AppendPixel(out, shape.pixel ? shape.pixel(x, y) : RedOverBlue(x, y, shape.height),
                        shape.bitsPerPixel);
        }
        // Fills the row up to the stride with zeros, since bitmap rows take a multiple of 4 bytes:
        // 3 pixels of 24 bits are 9 bytes, stored as 12.
        out.resize(start + stride, '\0');
    }
    return out;
}

std::string Headers(const BitmapShape& shape, std::uint64_t pixelBytes) {
    assert(shape.bitsPerPixel == 8 || shape.bitsPerPixel == 24 || shape.bitsPerPixel == 32);
    return bmp::Headers(shape.width, shape.topDown ? -shape.height : shape.height,
                        shape.bitsPerPixel, PaletteEntries(shape),
                        static_cast<std::uint32_t>(pixelBytes)) +
           Palette(shape);
}

}  // namespace

BitmapShape Bitmap(std::int32_t width, std::int32_t height) {
    BitmapShape shape;
    shape.width = width;
    shape.height = height;
    return shape;
}

BitmapShape TopDownBitmap(std::int32_t width, std::int32_t height) {
    BitmapShape shape = Bitmap(width, height);
    shape.topDown = true;
    return shape;
}

std::string BitmapBytes(const BitmapShape& shape) {
    // The pixels are made first because the header needs their size.
    std::string pixels = PixelData(shape);
    return Headers(shape, pixels.size()) + pixels;
}

std::string BitmapHeaders(const BitmapShape& shape) {
    // Widened to 64 bits before the sign is changed, because negating the smallest 32-bit height
    // would overflow.
    const std::uint64_t rows = shape.height < 0 ? -static_cast<std::int64_t>(shape.height)
                                                : static_cast<std::int64_t>(shape.height);
    return Headers(shape, rows * bmp::RowStride(shape.width, shape.bitsPerPixel));
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state in which write does nothing, so this one
    // test covers it too.
    return static_cast<bool>(out);
}

}  // namespace splash::testing
