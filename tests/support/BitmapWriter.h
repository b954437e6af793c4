#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/samples/BmpFormat.h"

namespace splash::testing {

// An uncompressed bitmap to write. The picture is `width` × `height` pixels; `topDown` stores
// the rows top first, with the height negated in the header, as the format allows.
struct BitmapShape {
    std::int32_t width = 4;
    std::int32_t height = 3;
    int bitsPerPixel = 24;  // 8 (256 greys), 24 or 32
    bool topDown = false;
    // The colour at (x, y), y = 0 being the top row. Unset: the top half red, the bottom half
    // blue, so a picture shown upside down is easy to tell.
    std::function<bmp::Rgb(std::int32_t x, std::int32_t y)> pixel;
};

// The usual bitmap: 24 bits per pixel, stored bottom row first.
BitmapShape Bitmap(std::int32_t width, std::int32_t height);
// The same stored top row first.
BitmapShape TopDownBitmap(std::int32_t width, std::int32_t height);

// A whole bitmap file.
std::string BitmapBytes(const BitmapShape& shape);

// The headers (and palette) alone: a file that claims a picture it does not hold. The size in
// the header may be as large as the fields allow.
std::string BitmapHeaders(const BitmapShape& shape);

// Writes `bytes` to `path`, replacing any file there; false when it cannot be written.
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace splash::testing
