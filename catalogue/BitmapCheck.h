#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace splash {

// The one reader of bitmap headers: the picture's size for the preview, and whether the file can
// hold the picture it claims.

// How many bytes of a bitmap file are read for its header: the file header and a
// BITMAPINFOHEADER, which hold every field read here.
inline constexpr std::size_t kBitmapHeaderBytes = 54;

// The picture's width and height from the first bytes of a bitmap file (`headerBytes`): the
// signed little-endian 32-bit fields at offsets 18 and 22, as a BITMAPINFOHEADER has them. True
// when the bytes begin with "BM"; width and height are written only then, and each only when its
// field is whole (bytes that end before it leave it as the caller passed it).
bool ParseBitmapSize(std::string_view headerBytes, std::int32_t& width, std::int32_t& height);

// The largest picture a bitmap may claim, in pixels: 64 Mi, 256 MiB once decoded at 4 bytes a
// pixel (8000 × 8000 passes). Beyond it the picture is refused whatever the file holds.
inline constexpr std::uint64_t kMaxBitmapPixels = std::uint64_t{64} * 1024 * 1024;
// The memory such a picture takes once decoded, in MiB: the most a decoder may take for one.
inline constexpr int kMaxDecodedPictureMiB = static_cast<int>(kMaxBitmapPixels * 4 / (1024 * 1024));

// Whether a bitmap file can hold the picture its header claims, judged from the first bytes of
// the file (`headerBytes`, up to kBitmapHeaderBytes; fewer when the file is shorter) and the
// file's size in bytes, before any loader allocates for it.
//
// False when the header claims more than kMaxBitmapPixels pixels, when the file ends inside its
// own header, or when an uncompressed picture (BI_RGB, BI_BITFIELDS, or the old 12-byte core
// header) needs more pixel bytes after its data offset than the file has. Rows are padded to
// 4 bytes, a negative height (a top-down bitmap) counts by its absolute value.
//
// True otherwise, and also when the bytes are not a bitmap ("BM"), the picture is compressed
// (RLE8, RLE4, JPEG, PNG) or the header is of a kind not known here: those are left to the
// loader, which checks what it reads.
bool BitmapHoldsItsPixels(std::string_view headerBytes, std::uint64_t fileSize);

// The most of an image file that is read: the largest picture allowed at 32 bits a pixel, behind
// room for headers and a colour table. A bitmap that needs more of its file than this is refused
// as one whose file cannot hold its picture.
inline constexpr std::size_t kMaxBitmapFileBytes =
    static_cast<std::size_t>(kMaxBitmapPixels * 4) + 64 * 1024;

// Where a bitmap file keeps its parts, for a loader that builds the picture from the file's bytes
// itself. Offsets count from the start of the file.
struct BitmapLayout {
    std::uint32_t headerSize = 0;  // the information header's own size: 12 for the core header
    std::int32_t width = 0;
    std::int32_t height = 0;  // below 0: stored top row first
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;  // as the header says; 0 (BI_RGB) for the core header
    // Three 32-bit colour masks (BI_BITFIELDS in a Windows header); 0 when there are none.
    std::uint64_t masksAt = 0;
    std::uint64_t coloursAt = 0;
    std::uint32_t colourSize = 4;  // one entry of the colour table: 3 after the core header
    // The entries a picture of 8 bits or fewer uses, as far as the file holds them before its
    // pixels; 0 for deeper pictures.
    std::uint32_t colours = 0;
    // A data offset inside the headers (0 in some writers' files) is read as right after them.
    std::uint64_t pixelsAt = 0;
    // One row's bytes, padded to 4, of an uncompressed picture (BI_RGB, BI_BITFIELDS).
    std::uint64_t stride = 0;
    bool uncompressed = false;
};

// The layout of the bitmap file `bytes`; nullopt when they do not begin with "BM" or end before
// the end of the information header, or the header is of a kind not known here. Says nothing of
// whether the file holds its pixels (BitmapHoldsItsPixels).
std::optional<BitmapLayout> ReadBitmapLayout(std::string_view bytes);

}  // namespace splash
