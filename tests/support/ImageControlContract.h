#pragma once

// The image-control contract: what the preview relies on. Positions and sizes read back in twips
// as the control placed them, a picture decodes from the bytes it is handed (never from a file)
// or fails without leaving one on show, and clearing the picture leaves the rectangle alone. One
// suite that every ImageControl implementation passes.
//
// To run it against an implementation, give a subject type that makes a control placed at
// imgPreview's designed rectangle (8280, 900, 3624 x 3624 twips) on a screen of 15 twips per
// pixel, with a folder of its own for pictures.
//
// A control is handed only what the preview hands it: no bytes, bytes that are no bitmap, or a
// bitmap that holds the picture its header claims (BitmapHoldsItsPixels). The suite asks nothing
// else of it unless the subject says the control refuses more.
//
//     struct Subject {
//         ImageControl& Control();
//         // Writes a file `name` holding `bytes` in the subject's folder and returns its path.
//         std::string Write(const std::string& name, const std::string& bytes);
//         // Whether a picture is on show.
//         bool ShowsPicture() const;
//         // Capability: positions and sizes land on whole pixels (halves to even) and read
//         // back as those; without it they read back exactly as assigned.
//         static constexpr bool kWholePixels = true;
//         // Capability: the control can be looked at. Then:
//         //   PictureSize(): the picture as loaded, {width, height} in pixels;
//         //   Painted(): the control's area as it paints itself, one 0xRRGGBB value per
//         //   pixel, top row first, row after row.
//         static constexpr bool kShowsPixels = true;
//         // Capability: the control also refuses, by itself, a bitmap file that ends inside its
//         // own header (one the preview never hands over).
//         static constexpr bool kRefusesACutShortBitmap = true;
//     };
//
// then instantiate: INSTANTIATE_TYPED_TEST_SUITE_P(Name, ImageControlContract, Subject);
// and, for a subject with kShowsPixels,
//     INSTANTIATE_TYPED_TEST_SUITE_P(Name, ImageControlPixelContract, Subject);

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ImageControl.h"
#include "support/BitmapWriter.h"

namespace splash::testing {

// An image control's rectangle in twips, as read back.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// Places `image` on imgPreview's designed rectangle, where a subject's control starts.
inline void PlaceOnTheDesignedPreview(ImageControl& image) {
    image.SetLeft(8280);
    image.SetTop(900);
    image.SetWidth(3624);
    image.SetHeight(3624);
}

inline void PrintTo(const TwipsRect& rect, std::ostream* os) {
    *os << "{" << rect.left << ", " << rect.top << ", " << rect.width << " x " << rect.height
        << "}";
}

// Red over blue (the top half red) in two older kinds of bitmap: 8 bits run-length encoded
// (RLE8) with a table of the two colours, and 24 bits after the 12-byte core header of the first
// Windows and OS/2 bitmaps.
inline std::string RedOverBlueRle8(std::int32_t width, std::int32_t height) {
    std::string pixels;
    for (std::int32_t row = 0; row < height; ++row) {  // the bottom row first
        const bool red = 2 * (height - 1 - row) < height;
        pixels += static_cast<char>(width);
        pixels += static_cast<char>(red ? 0 : 1);
        pixels += std::string("\0\0", 2);  // the end of the row
    }
    pixels += std::string("\0\1", 2);  // the end of the picture
    std::string out = bmp::Headers(width, height, 8, 2, static_cast<std::uint32_t>(pixels.size()));
    out[30] = 1;  // BI_RLE8
    bmp::AppendLe(out, 0xDC1E1E, 4);
    bmp::AppendLe(out, 0x1E1EDC, 4);
    return out + pixels;
}

inline std::string RedOverBlueCoreHeader(std::int32_t width, std::int32_t height) {
    const std::uint32_t stride = bmp::RowStride(width, 24);
    const std::uint32_t offset = 14 + 12;
    std::string out = "BM";
    bmp::AppendLe(out, offset + stride * static_cast<std::uint32_t>(height), 4);
    bmp::AppendLe(out, 0, 4);
    bmp::AppendLe(out, offset, 4);
    bmp::AppendLe(out, 12, 4);
    bmp::AppendLe(out, static_cast<std::uint32_t>(width), 2);
    bmp::AppendLe(out, static_cast<std::uint32_t>(height), 2);
    bmp::AppendLe(out, 1, 2);
    bmp::AppendLe(out, 24, 2);
    for (std::int32_t row = 0; row < height; ++row) {
        const bool red = 2 * (height - 1 - row) < height;
        std::string line;
        for (std::int32_t x = 0; x < width; ++x) {
            bmp::AppendLe(line, red ? 0xDC1E1E : 0x1E1EDC, 3);
        }
        line.resize(stride, '\0');
        out += line;
    }
    return out;
}

template <typename Subject>
class ImageControlContract : public ::testing::Test {
protected:
    ImageControl& Image() { return subject_.Control(); }
    TwipsRect Rect() { return {Image().Left(), Image().Top(), Image().Width(), Image().Height()}; }
    // What `twips` reads back as once placed.
    static double Placed(double twips) {
        return Subject::kWholePixels ? std::nearbyint(twips / 15) * 15 : twips;
    }
    static std::string GoodPicture() { return BitmapBytes(Bitmap(2, 2)); }

    Subject subject_;
};

TYPED_TEST_SUITE_P(ImageControlContract);

TYPED_TEST_P(ImageControlContract, ReadsBackItsPlaceInTwipsAsPlaced) {
    const double designedSize = this->Placed(3624);  // 241.6 pixels
    EXPECT_EQ(this->Rect(), (TwipsRect{8280, 900, designedSize, designedSize}));
    struct Row {
        const char* name;
        double assigned;
        double wholePixels;  // read back by a control on whole pixels
    };
    const std::vector<Row> rows = {
        {"whole pixels", 2730, 2730},
        {"rounded down", 2736, 2730},
        {"rounded up (6.67 pixels)", 100, 105},
        {"half a pixel rounds to even (1.5)", 22.5, 30},
        {"half a pixel rounds to even (182.5)", 2737.5, 2730},
        {"half a pixel rounds to even (183.5)", 2752.5, 2760},
    };
    struct Side {
        const char* name;
        void (ImageControl::*set)(double);
        double TwipsRect::*field;
    };
    const std::vector<Side> sides = {{"Left", &ImageControl::SetLeft, &TwipsRect::left},
                                     {"Top", &ImageControl::SetTop, &TwipsRect::top},
                                     {"Width", &ImageControl::SetWidth, &TwipsRect::width},
                                     {"Height", &ImageControl::SetHeight, &TwipsRect::height}};
    for (const auto& side : sides) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(side.name) + ": " + row.name);
            // The other three stay where they were.
            TwipsRect expected = this->Rect();
            expected.*side.field = TypeParam::kWholePixels ? row.wholePixels : row.assigned;
            (this->Image().*side.set)(row.assigned);
            EXPECT_EQ(this->Rect(), expected);
        }
    }
}

TYPED_TEST_P(ImageControlContract, ASizeIsNeverNegative) {
    this->Image().SetWidth(-15);
    this->Image().SetHeight(-1500);
    EXPECT_EQ(this->Image().Width(), 0);
    EXPECT_EQ(this->Image().Height(), 0);
}

TYPED_TEST_P(ImageControlContract, LoadsABitmapOfEveryUsualKind) {
    struct Row {
        const char* name;
        std::string bytes;
        bool redOverBlue = true;
    };
    BitmapShape grey = Bitmap(40, 20);
    grey.bitsPerPixel = 8;
    BitmapShape deep = Bitmap(40, 20);
    deep.bitsPerPixel = 32;
    const std::vector<Row> rows = {
        {"24 bits, bottom row first", BitmapBytes(Bitmap(40, 20))},
        {"24 bits, top row first", BitmapBytes(TopDownBitmap(40, 20))},
        {"256 greys", BitmapBytes(grey), false},
        {"32 bits", BitmapBytes(deep)},
        {"8 bits, run-length encoded", RedOverBlueRle8(40, 20)},
        {"the core header", RedOverBlueCoreHeader(40, 20)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        this->Image().ClearPicture();
        const TwipsRect before = this->Rect();
        ASSERT_TRUE(this->Image().LoadPicture(row.bytes));
        EXPECT_TRUE(this->subject_.ShowsPicture());
        EXPECT_EQ(this->Rect(), before) << "loading leaves the rectangle alone";
        if constexpr (TypeParam::kShowsPixels) {
            EXPECT_EQ(this->subject_.PictureSize(), (std::pair<int, int>{40, 20}));
            // Painting stretches it over the whole control without complaint.
            const std::vector<std::uint32_t> pixels = this->subject_.Painted();
            ASSERT_EQ(pixels.size(), 242u * 242u);
            if (row.redOverBlue) {
                EXPECT_EQ(pixels.front(), 0xDC1E1Eu);
                EXPECT_EQ(pixels.back(), 0x1E1EDCu);
            }
        }
    }
}

TYPED_TEST_P(ImageControlContract, RefusesWhatItCannotLoadAndShowsNothing) {
    struct Row {
        const char* name;
        std::string bytes;
        bool applies;
    };
    const std::vector<Row> rows = {
        {"no bytes at all", "", true},
        {"not a bitmap", "GIF89a not a bitmap at all", true},
        {"a bitmap's mark and nothing else", "BM but nothing else",
         TypeParam::kRefusesACutShortBitmap},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.applies) {
            continue;
        }
        ASSERT_TRUE(this->Image().LoadPicture(this->GoodPicture()));
        const TwipsRect before = this->Rect();
        EXPECT_FALSE(this->Image().LoadPicture(row.bytes));
        EXPECT_FALSE(this->subject_.ShowsPicture()) << "the picture before is gone too";
        EXPECT_EQ(this->Rect(), before);
    }
}

// The preview reads a file once and hands its bytes over; a file changed after that, by whoever
// can write the folder, is never what the control decodes.
TYPED_TEST_P(ImageControlContract, ShowsWhatItWasGivenWhateverTheFileHoldsByThen) {
    const std::string given = BitmapBytes(Bitmap(40, 20));  // the top half red
    BitmapShape green = TopDownBitmap(8, 4);
    green.pixel = [](std::int32_t, std::int32_t) { return bmp::Rgb{0, 200, 0}; };
    struct Row {
        const char* name;
        std::string now;  // what the file holds once its bytes were read
    };
    const std::vector<Row> rows = {
        {"another picture", BitmapBytes(green)},
        {"no bitmap", "GIF89a not a bitmap at all"},
        {"a header claiming a huge picture", BitmapHeaders(Bitmap(30000, 30000))},
        {"nothing", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        this->Image().ClearPicture();
        // `given` is what SPLASH1.DAT held when it was read; it holds `now` since.
        this->subject_.Write("SPLASH1.DAT", row.now);
        ASSERT_TRUE(this->Image().LoadPicture(given));
        EXPECT_TRUE(this->subject_.ShowsPicture());
        if constexpr (TypeParam::kShowsPixels) {
            EXPECT_EQ(this->subject_.PictureSize(), (std::pair<int, int>{40, 20}));
            const std::vector<std::uint32_t> pixels = this->subject_.Painted();
            ASSERT_FALSE(pixels.empty());
            EXPECT_EQ(pixels.front(), 0xDC1E1Eu) << "the picture given, upright";
            EXPECT_EQ(pixels.back(), 0x1E1EDCu);
        }
    }
}

TYPED_TEST_P(ImageControlContract, ClearingThePictureKeepsTheRectangle) {
    ASSERT_TRUE(this->Image().LoadPicture(this->GoodPicture()));
    this->Image().SetLeft(1500);
    this->Image().SetTop(3000);
    this->Image().SetWidth(1500);
    this->Image().SetHeight(900);
    this->Image().ClearPicture();
    EXPECT_FALSE(this->subject_.ShowsPicture());
    EXPECT_EQ(this->Rect(), (TwipsRect{1500, 3000, 1500, 900}));
    this->Image().ClearPicture();
    EXPECT_FALSE(this->subject_.ShowsPicture()) << "clearing nothing is no fault";
    EXPECT_TRUE(this->Image().LoadPicture(this->GoodPicture())) << "and a picture loads again";
    EXPECT_TRUE(this->subject_.ShowsPicture());
}

REGISTER_TYPED_TEST_SUITE_P(ImageControlContract, ReadsBackItsPlaceInTwipsAsPlaced,
                            ASizeIsNeverNegative, LoadsABitmapOfEveryUsualKind,
                            RefusesWhatItCannotLoadAndShowsNothing,
                            ShowsWhatItWasGivenWhateverTheFileHoldsByThen,
                            ClearingThePictureKeepsTheRectangle);

// What only a control that can be looked at (kShowsPixels) shows: instantiated for those alone,
// so that a run lists no case that could not apply.
template <typename Subject>
class ImageControlPixelContract : public ImageControlContract<Subject> {};

TYPED_TEST_SUITE_P(ImageControlPixelContract);

TYPED_TEST_P(ImageControlPixelContract, PaintsThePictureUprightOverItsWholeRectangle) {
    constexpr std::uint32_t kRed = 0xDC1E1E;
    constexpr std::uint32_t kBlue = 0x1E1EDC;
    const auto redder = [](std::uint32_t pixel) { return (pixel >> 16) > (pixel & 0xFF); };
    struct Row {
        const char* name;
        BitmapShape shape;  // the top half red, the bottom half blue
    };
    const std::vector<Row> rows = {
        {"bottom row first, 4 x 2", Bitmap(4, 2)},
        {"top row first, 4 x 2", TopDownBitmap(4, 2)},
        {"bottom row first, 8 x 4", Bitmap(8, 4)},
        {"top row first, 8 x 4", TopDownBitmap(8, 4)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(this->Image().LoadPicture(BitmapBytes(row.shape)));
        // Sized after loading: the picture follows the rectangle.
        this->Image().SetWidth(100 * 15);
        this->Image().SetHeight(60 * 15);
        const std::vector<std::uint32_t> pixels = this->subject_.Painted();
        ASSERT_EQ(pixels.size(), 100u * 60u);
        auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 100 + x)]; };
        for (const int x : {0, 50, 99}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(at(x, 0), kRed);
            EXPECT_EQ(at(x, 59), kBlue);
            // In between the smoothing may blend; the top half stays red, the bottom blue.
            EXPECT_TRUE(redder(at(x, 10)));
            EXPECT_FALSE(redder(at(x, 50)));
        }
        if (row.shape.height >= 4) {
            // Two rows of each colour: between the first two nothing is blended.
            EXPECT_EQ(at(50, 5), kRed);
            EXPECT_EQ(at(50, 55), kBlue);
        }
        this->Image().SetWidth(3624);
    }
}

REGISTER_TYPED_TEST_SUITE_P(ImageControlPixelContract,
                            PaintsThePictureUprightOverItsWholeRectangle);

}  // namespace splash::testing
