#pragma once

// Writing uncompressed Windows bitmaps, shared by the sample image tool and the tests' bitmap
// writer. Not part of the program: the program only reads bitmaps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace splash::bmp {

inline constexpr std::uint32_t kFileHeaderBytes = 14;
inline constexpr std::uint32_t kInfoHeaderBytes = 40;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

inline void AppendLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// Bytes of one row of pixel data: rows are padded to a multiple of 4 bytes.
inline std::uint32_t RowStride(std::int32_t width, int bitsPerPixel) {
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31u) /
            32u) *
           4u;
}

// The file header and the BITMAPINFOHEADER of an uncompressed bitmap whose palette has
// `paletteEntries` colours and whose pixel data has `pixelBytes` bytes, both following the
// headers. `height` is stored as given: negative for a bitmap stored top row first.
inline std::string Headers(std::int32_t width, std::int32_t height, int bitsPerPixel,
                           std::uint32_t paletteEntries, std::uint32_t pixelBytes) {
    const std::uint32_t dataOffset = kFileHeaderBytes + kInfoHeaderBytes + 4u * paletteEntries;
    std::string out = "BM";
    AppendLe(out, dataOffset + pixelBytes, 4);  // file size
    AppendLe(out, 0, 4);                        // reserved
    AppendLe(out, dataOffset, 4);
    AppendLe(out, kInfoHeaderBytes, 4);
    AppendLe(out, static_cast<std::uint32_t>(width), 4);
    AppendLe(out, static_cast<std::uint32_t>(height), 4);
    AppendLe(out, 1, 2);  // planes
    AppendLe(out, static_cast<std::uint32_t>(bitsPerPixel), 2);
    AppendLe(out, 0, 4);  // BI_RGB: no compression
    AppendLe(out, pixelBytes, 4);
    AppendLe(out, 3780, 4);  // 96 dots per inch, in pixels per metre
    AppendLe(out, 3780, 4);
    AppendLe(out, paletteEntries, 4);
    AppendLe(out, 0, 4);  // all colours important
    return out;
}

// A complete 24-bit bitmap. `pixels` holds width × height colours, top row first, whatever the
// order in the file; `topDown` stores the rows top first (with a negative height).
inline std::string Encode24(std::int32_t width, std::int32_t height, const std::vector<Rgb>& pixels,
                            bool topDown = false) {
    const std::uint32_t stride = RowStride(width, 24);
    std::string out = Headers(width, topDown ? -height : height, 24, 0,
                              stride * static_cast<std::uint32_t>(height));
    for (std::int32_t row = 0; row < height; ++row) {
        const std::int32_t y = topDown ? row : height - 1 - row;
        const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (std::int32_t x = 0; x < width; ++x) {
            const Rgb& p = pixels[first + static_cast<std::size_t>(x)];
            out.push_back(static_cast<char>(p.b));
            out.push_back(static_cast<char>(p.g));
            out.push_back(static_cast<char>(p.r));
        }
        out.append(stride - 3u * static_cast<std::uint32_t>(width), '\0');
    }
    return out;
}

}  // namespace splash::bmp
