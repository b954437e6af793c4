#include "catalogue/BitmapCheck.h"

#include <algorithm>
#include <optional>

namespace splash {
namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
// Where a BITMAPINFOHEADER (and every later header) keeps the picture's width and height.
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kHeightAt = 22;
constexpr std::uint32_t kCoreHeaderBytes = 12;
// Every later header (OS/2 2.x from 16 bytes, BITMAPINFOHEADER from 40) begins with 32-bit
// width and height, then planes and bit count.
constexpr std::uint32_t kLongHeaderMinBytes = 16;
constexpr std::uint32_t kOs2HeaderBytes = 64;

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
// Where the colour masks are kept: inside the header from 52 bytes on, else right after it.
constexpr std::uint32_t kMasksInsideHeaderBytes = 52;
constexpr std::uint64_t kMasksAt = 54;
constexpr std::uint64_t kMasksBytes = 12;

std::uint32_t Le(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

bool Whole(std::string_view bytes, std::size_t at, std::size_t size) {
    return bytes.size() >= at + size;
}

std::uint64_t Magnitude(std::int32_t stored) {
    const auto value = static_cast<std::int64_t>(stored);
    return static_cast<std::uint64_t>(value < 0 ? -value : value);
}

// Compression 3 means BI_BITFIELDS in Windows' headers but Huffman coding in OS/2's.
bool IsUncompressed(std::uint32_t headerSize, std::uint32_t compression) {
    return compression == kBiRgb || (compression == kBiBitfields && headerSize != kOs2HeaderBytes);
}

// The colour table: entries for a picture of 8 bits or fewer, as many as the header says are
// used, and no more than lie between the table's start and the pixels.
void PlaceColours(std::string_view bytes, std::uint32_t used, BitmapLayout& layout) {
    if (layout.bitCount == 0 || layout.bitCount > 8) {
        return;
    }
    std::uint64_t count = std::uint64_t{1} << layout.bitCount;
    if (used != 0 && used < count) {
        count = used;
    }
    const std::uint64_t end = std::min<std::uint64_t>(layout.pixelsAt, bytes.size());
    const std::uint64_t room =
        end > layout.coloursAt ? (end - layout.coloursAt) / layout.colourSize : 0;
    layout.colours = static_cast<std::uint32_t>(std::min(count, room));
}

// nullopt when the header is of a kind not known here, or not all of it was given.
std::optional<BitmapLayout> ReadLayout(std::string_view bytes) {
    BitmapLayout layout;
    layout.headerSize = Le(bytes, 14, 4);
    const std::uint64_t headerEnd = kFileHeaderBytes + std::uint64_t{layout.headerSize};
    const std::uint64_t dataOffset = Le(bytes, 10, 4);
    layout.pixelsAt = dataOffset < headerEnd ? headerEnd : dataOffset;
    layout.coloursAt = headerEnd;
    std::uint32_t coloursUsed = 0;
    if (layout.headerSize == kCoreHeaderBytes && bytes.size() >= 26) {
        layout.width = static_cast<std::int32_t>(Le(bytes, 18, 2));
        layout.height = static_cast<std::int32_t>(Le(bytes, 20, 2));
        layout.bitCount = static_cast<std::uint16_t>(Le(bytes, 24, 2));
        layout.colourSize = 3;
        layout.uncompressed = true;
    } else if (layout.headerSize < kLongHeaderMinBytes || bytes.size() < 30) {
        return std::nullopt;
    } else {
        layout.width = static_cast<std::int32_t>(Le(bytes, kWidthAt, 4));
        layout.height = static_cast<std::int32_t>(Le(bytes, kHeightAt, 4));
        layout.bitCount = static_cast<std::uint16_t>(Le(bytes, 28, 2));
        // A 16-byte OS/2 header ends before the compression field: such a picture is
        // uncompressed.
        const bool hasCompression = layout.headerSize >= 20 && bytes.size() >= 34;
        layout.compression = hasCompression ? Le(bytes, 30, 4) : kBiRgb;
        layout.uncompressed =
            layout.headerSize < 20 ||
            (hasCompression && IsUncompressed(layout.headerSize, layout.compression));
        if (layout.headerSize >= 36 && bytes.size() >= 50) {
            coloursUsed = Le(bytes, 46, 4);
        }
        // Headers from 52 bytes on hold the masks themselves; a shorter one is followed by them.
        if (layout.compression == kBiBitfields && layout.headerSize != kOs2HeaderBytes) {
            layout.masksAt = layout.headerSize >= kMasksInsideHeaderBytes ? kMasksAt : headerEnd;
            if (layout.headerSize < kMasksInsideHeaderBytes) {
                layout.coloursAt += kMasksBytes;
            }
        }
    }
    if (layout.uncompressed) {
        layout.stride = (Magnitude(layout.width) * layout.bitCount + 31) / 32 * 4;
    }
    PlaceColours(bytes, coloursUsed, layout);
    return layout;
}

}  // namespace

bool ParseBitmapSize(std::string_view headerBytes, std::int32_t& width, std::int32_t& height) {
    if (!headerBytes.starts_with("BM")) {
        return false;
    }
    if (Whole(headerBytes, kWidthAt, 4)) {
        width = static_cast<std::int32_t>(Le(headerBytes, kWidthAt, 4));
    }
    if (Whole(headerBytes, kHeightAt, 4)) {
        height = static_cast<std::int32_t>(Le(headerBytes, kHeightAt, 4));
    }
    return true;
}

bool BitmapHoldsItsPixels(std::string_view headerBytes, std::uint64_t fileSize) {
    if (headerBytes.size() < 2 || headerBytes.substr(0, 2) != "BM") {
        return true;
    }
    // A file that ends inside its own headers holds no pixels at all.
    if (headerBytes.size() < 18 || fileSize < kFileHeaderBytes + Le(headerBytes, 14, 4)) {
        return false;
    }
    const std::optional<BitmapLayout> layout = ReadLayout(headerBytes);
    if (!layout) {
        return true;
    }
    // Each side is below 2^31: the product does not overflow.
    const std::uint64_t height = Magnitude(layout->height);
    if (Magnitude(layout->width) * height > kMaxBitmapPixels) {
        return false;
    }
    // Within kMaxBitmapPixels, with bit counts below 2^16, the stride times the height does not
    // overflow either.
    return !layout->uncompressed ||
           (layout->pixelsAt <= fileSize && layout->stride * height <= fileSize - layout->pixelsAt);
}

std::optional<BitmapLayout> ReadBitmapLayout(std::string_view bytes) {
    if (bytes.size() < 18 || !bytes.starts_with("BM") ||
        bytes.size() < kFileHeaderBytes + Le(bytes, 14, 4)) {
        return std::nullopt;
    }
    return ReadLayout(bytes);
}

}  // namespace splash
