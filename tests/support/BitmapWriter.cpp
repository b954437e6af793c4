#include "support/BitmapWriter.h"

#include <cassert>
#include <fstream>

namespace splash::testing {

namespace {

constexpr std::uint32_t kGreyPaletteEntries = 256;

bmp::Rgb RedOverBlue(std::int32_t, std::int32_t y, std::int32_t height) {
    return 2 * y < height ? bmp::Rgb{220, 30, 30} : bmp::Rgb{30, 30, 220};
}

std::uint32_t PaletteEntries(const BitmapSpec& bitmapSpec) {
    return bitmapSpec.bitsPerPixel == 8 ? kGreyPaletteEntries : 0;
}

std::string Palette(const BitmapSpec& bitmapSpec) {
    std::string out;
    for (std::uint32_t i = 0; i < PaletteEntries(bitmapSpec); ++i) {
        bmp::AppendLe(out, i * 0x010101u, 4);
    }
    return out;
}

void AppendPixel(std::string& out, const bmp::Rgb& p, int bitsPerPixel) {
    if (bitsPerPixel == 8) {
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

std::string PixelData(const BitmapSpec& bitmapSpec) {
    const std::uint32_t stride = bmp::RowStride(bitmapSpec.width, bitmapSpec.bitsPerPixel);
    std::string out;
    for (std::int32_t row = 0; row < bitmapSpec.height; ++row) {
        const std::int32_t y = bitmapSpec.topDown ? row : bitmapSpec.height - 1 - row;
        const std::size_t start = out.size();
        for (std::int32_t x = 0; x < bitmapSpec.width; ++x) {
            AppendPixel(
                out,
                bitmapSpec.pixel ? bitmapSpec.pixel(x, y) : RedOverBlue(x, y, bitmapSpec.height),
                bitmapSpec.bitsPerPixel);
        }
        out.resize(start + stride, '\0');
    }
    return out;
}

std::string Headers(const BitmapSpec& bitmapSpec, std::uint64_t pixelBytes) {
    assert(bitmapSpec.bitsPerPixel == 8 || bitmapSpec.bitsPerPixel == 24 ||
           bitmapSpec.bitsPerPixel == 32);
    return bmp::Headers(bitmapSpec.width,
                        bitmapSpec.topDown ? -bitmapSpec.height : bitmapSpec.height,
                        bitmapSpec.bitsPerPixel, PaletteEntries(bitmapSpec),
                        static_cast<std::uint32_t>(pixelBytes)) +
           Palette(bitmapSpec);
}

}  // namespace

BitmapSpec Bitmap(std::int32_t width, std::int32_t height) {
    BitmapSpec bitmapSpec;
    bitmapSpec.width = width;
    bitmapSpec.height = height;
    return bitmapSpec;
}

BitmapSpec TopDownBitmap(std::int32_t width, std::int32_t height) {
    BitmapSpec bitmapSpec = Bitmap(width, height);
    bitmapSpec.topDown = true;
    return bitmapSpec;
}

std::string BitmapBytes(const BitmapSpec& bitmapSpec) {
    std::string pixels = PixelData(bitmapSpec);
    return Headers(bitmapSpec, pixels.size()) + pixels;
}

std::string BitmapHeaders(const BitmapSpec& bitmapSpec) {
    const std::uint64_t rows = bitmapSpec.height < 0 ? -static_cast<std::int64_t>(bitmapSpec.height)
                                                     : static_cast<std::int64_t>(bitmapSpec.height);
    return Headers(bitmapSpec, rows * bmp::RowStride(bitmapSpec.width, bitmapSpec.bitsPerPixel));
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace splash::testing
