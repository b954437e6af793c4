#include "support/BitmapWriter.h"

#include <cassert>
#include <fstream>

namespace splash::testing {

namespace {

constexpr std::uint32_t kGreyPaletteEntries = 256;

bmp::Rgb RedOverBlue(std::int32_t, std::int32_t y, std::int32_t height) {
    return 2 * y < height ? bmp::Rgb{220, 30, 30} : bmp::Rgb{30, 30, 220};
}

std::uint32_t PaletteEntries(const BitmapSpec& spec) {
    return spec.bitsPerPixel == 8 ? kGreyPaletteEntries : 0;
}

std::string Palette(const BitmapSpec& spec) {
    std::string out;
    for (std::uint32_t i = 0; i < PaletteEntries(spec); ++i) {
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

std::string PixelData(const BitmapSpec& spec) {
    const std::uint32_t stride = bmp::RowStride(spec.width, spec.bitsPerPixel);
    std::string out;
    for (std::int32_t row = 0; row < spec.height; ++row) {
        const std::int32_t y = spec.topDown ? row : spec.height - 1 - row;
        const std::size_t start = out.size();
        for (std::int32_t x = 0; x < spec.width; ++x) {
            AppendPixel(out, spec.pixel ? spec.pixel(x, y) : RedOverBlue(x, y, spec.height),
                        spec.bitsPerPixel);
        }
        out.resize(start + stride, '\0');
    }
    return out;
}

std::string Headers(const BitmapSpec& spec, std::uint64_t pixelBytes) {
    assert(spec.bitsPerPixel == 8 || spec.bitsPerPixel == 24 || spec.bitsPerPixel == 32);
    return bmp::Headers(spec.width, spec.topDown ? -spec.height : spec.height, spec.bitsPerPixel,
                        PaletteEntries(spec), static_cast<std::uint32_t>(pixelBytes)) +
           Palette(spec);
}

}  // namespace

BitmapSpec Bitmap(std::int32_t width, std::int32_t height) {
    BitmapSpec spec;
    spec.width = width;
    spec.height = height;
    return spec;
}

BitmapSpec TopDownBitmap(std::int32_t width, std::int32_t height) {
    BitmapSpec spec = Bitmap(width, height);
    spec.topDown = true;
    return spec;
}

std::string BitmapBytes(const BitmapSpec& spec) {
    std::string pixels = PixelData(spec);
    return Headers(spec, pixels.size()) + pixels;
}

std::string BitmapHeaders(const BitmapSpec& spec) {
    const std::uint64_t rows = spec.height < 0 ? -static_cast<std::int64_t>(spec.height)
                                               : static_cast<std::int64_t>(spec.height);
    return Headers(spec, rows * bmp::RowStride(spec.width, spec.bitsPerPixel));
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace splash::testing
