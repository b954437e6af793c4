/*
 * Builds bitmap files in memory, damages or cuts some of them, and checks two readers of their
 * headers. One judges from a file's first bytes and its size whether the claimed pixels can be
 * there; the other finds where the colour table, masks and pixels lie. The helpers work on copies,
 * so one built file can serve several rows. Small pictures are built whole, while very large
 * claims use headers alone and take no memory for pixels.
 */
#include "catalogue/BitmapCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/BitmapWriter.h"

namespace splash {
namespace {

using testing::Bitmap;
using testing::BitmapBytes;
using testing::BitmapHeaders;
using testing::BitmapShape;
using testing::TopDownBitmap;

// `bytes` with the little-endian field at `offset` set to `value`.
std::string Patched(std::string bytes, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // Low byte first: value 3 with size 4 is written as 03 00 00 00. The field must lie inside
        // the bytes, since the string is not made longer.
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

BitmapShape WithBits(BitmapShape shape, int bitsPerPixel) {
    shape.bitsPerPixel = bitsPerPixel;
    return shape;
}

// A bitmap with the 12-byte core header of the first Windows and OS/2 bitmaps: 16-bit sizes,
// no compression field. 24 bits per pixel, every pixel black.
std::string CoreBitmap(std::uint16_t width, std::uint16_t height) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 72 bits, (72 + 31) / 32 is 3 words,
    // so 12 bytes, of which 9 hold pixels.
    const std::uint32_t stride = (width * 24u + 31u) / 32u * 4u;
    std::string out = "BM";
    bmp::AppendLe(out, 26 + stride * height, 4);
    bmp::AppendLe(out, 0, 4);
    // The pixels start at 26, which is the 14-byte file header plus the 12-byte core header.
    bmp::AppendLe(out, 26, 4);
    bmp::AppendLe(out, 12, 4);
    bmp::AppendLe(out, width, 2);
    bmp::AppendLe(out, height, 2);
    bmp::AppendLe(out, 1, 2);
    bmp::AppendLe(out, 24, 2);
    return out + std::string(stride * height, '\0');
}

std::string WithoutLastByte(std::string bytes) {
    bytes.pop_back();
    return bytes;
}

// Counted from the start of the file: 14 bytes of file header, then 16 bytes into the information
// header.
constexpr std::size_t kCompression = 30;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kBitfields = 3;

TEST(BitmapHoldsItsPixels, JudgesTheFileFromItsFirstBytesAndItsSize) {
    struct Row {
        const char* name;
        std::string file;
        bool holds;
    };
    // A true answer also covers files the check leaves to the loader: other formats, unknown
    // header sizes and RLE8, whose packed size cannot be told from width and height. RLE8 is still
    // held to the pixel limit: 10000 x 10000 is refused where 100 x 100 passes.
    const std::vector<Row> rows = {
        {"whole 24-bit picture", BitmapBytes(Bitmap(640, 480)), true},
        {"whole top-down picture", BitmapBytes(TopDownBitmap(300, 400)), true},
        {"whole 8-bit picture with its palette", BitmapBytes(WithBits(Bitmap(13, 7), 8)), true},
        {"whole 32-bit picture", BitmapBytes(WithBits(Bitmap(5, 5), 32)), true},
        {"rows padded to 4 bytes, all there", BitmapBytes(Bitmap(1, 3)), true},
        {"last padding byte missing", WithoutLastByte(BitmapBytes(Bitmap(1, 3))), false},
        {"last pixel byte missing", WithoutLastByte(BitmapBytes(Bitmap(640, 480))), false},
        {"headers only, small picture", BitmapHeaders(Bitmap(2, 2)), false},
        {"headers only, 8000 x 8000", BitmapHeaders(Bitmap(8000, 8000)), false},
        {"headers only, top-down 8000 x 8000", BitmapHeaders(TopDownBitmap(8000, 8000)), false},
        {"headers only, most negative height", BitmapHeaders(Bitmap(1, INT32_MIN)), false},
        {"headers only, bit fields",
         Patched(BitmapHeaders(WithBits(Bitmap(100, 100), 32)), kCompression, kBitfields, 4),
         false},
        {"headers only, RLE8: the loader decides",
         Patched(BitmapHeaders(WithBits(Bitmap(100, 100), 8)), kCompression, kRle8, 4), true},
        {"RLE8 beyond the pixel limit",
         Patched(BitmapHeaders(WithBits(Bitmap(10000, 10000), 8)), kCompression, kRle8, 4), false},
        {"data offset 0 read as right after the headers",
         Patched(BitmapBytes(Bitmap(4, 4)), 10, 0, 4), true},
        {"data offset past the end", Patched(BitmapBytes(Bitmap(4, 4)), 10, 1000000, 4), false},
        {"core header, whole", CoreBitmap(3, 2), true},
        {"core header, pixels missing", WithoutLastByte(CoreBitmap(3, 2)), false},
        {"ends inside the information header", BitmapBytes(Bitmap(4, 4)).substr(0, 40), false},
        {"ends before the header size", std::string("BM\x10\0\0\0", 6), false},
        {"header of an unknown kind: the loader decides",
         Patched(BitmapBytes(Bitmap(4, 4)), 14, 15, 4), true},
        {"not a bitmap", "\x89PNG\r\n\x1a\n", true},
        {"lower-case bm is no bitmap", "bm" + BitmapHeaders(Bitmap(8000, 8000)).substr(2), true},
        {"empty file", "", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The check sees no more than the first bytes, with the full size passed beside them, so
        // it has to find missing pixels by arithmetic.
        const std::string_view head = std::string_view(row.file).substr(0, kBitmapHeaderBytes);
        EXPECT_EQ(BitmapHoldsItsPixels(head, row.file.size()), row.holds);
    }
}

TEST(BitmapHoldsItsPixels, RefusesPicturesBeyondThePixelLimitHoweverLargeTheFile) {
    struct Row {
        const char* name;
        std::int32_t width;
        std::int32_t height;
        bool holds;
    };
    // The limit lies at 8192 x 8192 = 67,108,864 pixels; one more row makes 67,117,056. A negative
    // height counts by its absolute value.
    const std::vector<Row> rows = {
        {"8000 x 8000, under the limit", 8000, 8000, true},
        {"exactly the limit", 8192, 8192, true},
        {"one row more", 8192, 8193, false},
        {"top-down, one row more", 8192, -8193, false},
        {"very wide, one row", INT32_MAX, 1, false},
    };
    // One tebibyte is far more than these pictures need, so a refusal comes from the pixel count
    // and not from missing bytes.
    constexpr std::uint64_t kHugeFile = std::uint64_t{1} << 40;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string head = BitmapHeaders(Bitmap(row.width, row.height));
        EXPECT_EQ(BitmapHoldsItsPixels(head, kHugeFile), row.holds);
    }
}

// Where a loader finds the parts of a file: the fields it needs, by kind of header.
TEST(ReadBitmapLayout, FindsTheColourTableTheMasksAndThePixels) {
    struct Row {
        const char* name;
        std::string file;
        BitmapLayout expected;
    };
    const std::string grey = BitmapBytes(WithBits(Bitmap(13, 7), 8));
    // The header size field at 14 becomes 124, so the header ends at 14 + 124 = 138; the zero
    // bytes make the text reach past it. The masks are still expected at 54, right behind the
    // first 40 header bytes.
    std::string v5 = Patched(BitmapHeaders(WithBits(Bitmap(4, 2), 32)), 14, 124, 4);
    v5 = Patched(v5, kCompression, kBitfields, 4) + std::string(200, '\0');
    // In the row cut short by the data offset, 40 bytes lie between the headers and the pixels,
    // room for 10 colours of 4 bytes instead of 256. With 2 colours used, the pixels stay where
    // the data offset puts them, at 54 + 1024.
    const std::vector<Row> rows = {
        {"24 bits, no colour table",
         BitmapBytes(Bitmap(5, 3)),
         {40, 5, 3, 24, 0, 0, 54, 4, 0, 54, 16, true}},
        {"top row first",
         BitmapBytes(TopDownBitmap(5, 3)),
         {40, 5, -3, 24, 0, 0, 54, 4, 0, 54, 16, true}},
        {"8 bits, 256 colours", grey, {40, 13, 7, 8, 0, 0, 54, 4, 256, 54 + 1024, 16, true}},
        {"8 bits, 2 colours used",
         Patched(grey, 46, 2, 4),
         {40, 13, 7, 8, 0, 0, 54, 4, 2, 54 + 1024, 16, true}},
        {"8 bits, the table cut short by the data offset",
         Patched(grey, 10, 54 + 40, 4),
         {40, 13, 7, 8, 0, 0, 54, 4, 10, 54 + 40, 16, true}},
        {"bit fields after the header",
         Patched(BitmapBytes(WithBits(Bitmap(4, 2), 32)), kCompression, kBitfields, 4),
         {40, 4, 2, 32, 3, 54, 66, 4, 0, 54, 16, true}},
        {"bit fields inside a 124-byte header",
         v5,
         {124, 4, 2, 32, 3, 54, 138, 4, 0, 138, 16, true}},
        {"RLE8",
         Patched(grey, kCompression, kRle8, 4),
         {40, 13, 7, 8, 1, 0, 54, 4, 256, 54 + 1024, 0, false}},
        {"core header", CoreBitmap(3, 2), {12, 3, 2, 24, 0, 0, 26, 3, 0, 26, 12, true}},
    };
    // Flattens a layout so that one comparison covers its fields and a failure prints the numbers.
    // The casts are needed because braces refuse a narrowing from signed; a height of -3 turns
    // into the same large number on both sides.
    const auto fields = [](const BitmapLayout& l) {
        return std::vector<std::uint64_t>{l.headerSize,
                                          static_cast<std::uint64_t>(l.width),
                                          static_cast<std::uint64_t>(l.height),
                                          l.bitCount,
                                          l.compression,
                                          l.masksAt,
                                          l.coloursAt,
                                          l.colourSize,
                                          l.colours,
                                          l.pixelsAt,
                                          l.stride,
                                          l.uncompressed};
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto layout = ReadBitmapLayout(row.file);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(fields(*layout), fields(row.expected));
    }
}

// Where the pixel check lets a non-bitmap or an unknown header through, this reader returns
// nothing. 53 bytes is one short of the 14 + 40 that a whole header needs.
TEST(ReadBitmapLayout, ReadsNothingButAWholeHeader) {
    const std::string whole = BitmapBytes(Bitmap(4, 4));
    for (const std::string& file : {std::string(), std::string("BM"), whole.substr(0, 53),
                                    "bm" + whole.substr(2), Patched(whole, 14, 15, 4)}) {
        SCOPED_TRACE(file.size());
        EXPECT_FALSE(ReadBitmapLayout(file).has_value());
    }
}

}  // namespace
}  // namespace splash
