#include "catalogue/BitmapCheck.h"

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

// What the check needs of a header; sizes as absolute values.
struct Claim {
    std::uint64_t headerEnd = 0;  // file header plus information header
    std::uint64_t dataOffset = 0;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitCount = 0;
    bool uncompressed = false;
};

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

std::uint64_t Magnitude(std::uint32_t stored) {
    const auto value = static_cast<std::int64_t>(static_cast<std::int32_t>(stored));
    return static_cast<std::uint64_t>(value < 0 ? -value : value);
}

// Compression 3 means BI_BITFIELDS in Windows' headers but Huffman coding in OS/2's.
bool IsUncompressed(std::uint32_t headerSize, std::uint32_t compression) {
    return compression == kBiRgb || (compression == kBiBitfields && headerSize != kOs2HeaderBytes);
}

// nullopt when the header is of a kind not known here, or not all of it was given.
std::optional<Claim> ReadClaim(std::string_view bytes) {
    const std::uint32_t headerSize = Le(bytes, 14, 4);
    Claim claim;
    claim.headerEnd = kFileHeaderBytes + std::uint64_t{headerSize};
    claim.dataOffset = Le(bytes, 10, 4);
    if (headerSize == kCoreHeaderBytes && bytes.size() >= 26) {
        claim.width = Le(bytes, 18, 2);
        claim.height = Le(bytes, 20, 2);
        claim.bitCount = Le(bytes, 24, 2);
        claim.uncompressed = true;
        return claim;
    }
    if (headerSize < kLongHeaderMinBytes || bytes.size() < 30) {
        return std::nullopt;
    }
    claim.width = Magnitude(Le(bytes, kWidthAt, 4));
    claim.height = Magnitude(Le(bytes, kHeightAt, 4));
    claim.bitCount = Le(bytes, 28, 2);
    // A 16-byte OS/2 header ends before the compression field: such a picture is uncompressed.
    const bool hasCompression = headerSize >= 20 && bytes.size() >= 34;
    claim.uncompressed =
        headerSize < 20 || (hasCompression && IsUncompressed(headerSize, Le(bytes, 30, 4)));
    return claim;
}

// Called only within kMaxBitmapPixels: with bit counts below 2^16 no product here overflows.
bool PixelsFit(const Claim& claim, std::uint64_t fileSize) {
    const std::uint64_t stride = (claim.width * claim.bitCount + 31) / 32 * 4;
    // A data offset inside the headers (0 in some writers' files) is read as right after them.
    const std::uint64_t offset =
        claim.dataOffset < claim.headerEnd ? claim.headerEnd : claim.dataOffset;
    return offset <= fileSize && stride * claim.height <= fileSize - offset;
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
    const std::optional<Claim> claim = ReadClaim(headerBytes);
    if (!claim) {
        return true;
    }
    if (claim->width * claim->height > kMaxBitmapPixels) {
        return false;
    }
    return !claim->uncompressed || PixelsFit(*claim, fileSize);
}

}  // namespace splash
