#pragma once

// The image-control contract: what the preview relies on. Positions and sizes read back in twips
// as the control placed them, a picture loads from a file of any name or fails without leaving
// one on show, and clearing the picture leaves the rectangle alone. One suite that every
// ImageControl implementation passes.
//
// To run it against an implementation, give a subject type that makes a control placed at
// imgPreview's designed rectangle (8280, 900, 3624 x 3624 twips) on a screen of 15 twips per
// pixel, with a folder of its own for pictures.
//
// A control is handed only what the preview hands it: a file that is missing, one that is no
// bitmap, or a bitmap whose file holds the picture its header claims (BitmapHoldsItsPixels).
// The suite asks nothing else of it unless the subject says the control refuses more.
//
//     struct Subject {
//         ImageControl& Control();
//         // Writes a file `name` holding `bytes` and returns its path.
//         std::string Write(const std::string& name, const std::string& bytes);
//         // The path of a file `name` that does not exist.
//         std::string Missing(const std::string& name);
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

inline void PrintTo(const TwipsRect& rect, std::ostream* os) {
    *os << "{" << rect.left << ", " << rect.top << ", " << rect.width << " x " << rect.height
        << "}";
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
    std::string GoodPicture() { return subject_.Write("good.dat", BitmapBytes(Bitmap(2, 2))); }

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

TYPED_TEST_P(ImageControlContract, LoadsABitmapOfAnyNameAndEveryUsualKind) {
    struct Row {
        const char* name;
        BitmapShape shape;
    };
    BitmapShape grey = Bitmap(40, 20);
    grey.bitsPerPixel = 8;
    BitmapShape deep = Bitmap(40, 20);
    deep.bitsPerPixel = 32;
    const std::vector<Row> rows = {
        {"24 bits, bottom row first", Bitmap(40, 20)},
        {"24 bits, top row first", TopDownBitmap(40, 20)},
        {"256 greys", grey},
        {"32 bits", deep},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        this->Image().ClearPicture();
        const TwipsRect before = this->Rect();
        ASSERT_TRUE(
            this->Image().LoadPicture(this->subject_.Write("SPLASH1.DAT", BitmapBytes(row.shape))));
        EXPECT_TRUE(this->subject_.ShowsPicture());
        EXPECT_EQ(this->Rect(), before) << "loading leaves the rectangle alone";
        if constexpr (TypeParam::kShowsPixels) {
            EXPECT_EQ(this->subject_.PictureSize(), (std::pair<int, int>{40, 20}));
            // Painting stretches it over the whole control without complaint.
            EXPECT_EQ(this->subject_.Painted().size(), 242u * 242u);
        }
    }
}

TYPED_TEST_P(ImageControlContract, PaintsThePictureUprightOverItsWholeRectangle) {
    if constexpr (TypeParam::kShowsPixels) {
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
            ASSERT_TRUE(this->Image().LoadPicture(
                this->subject_.Write("SPLASH1.DAT", BitmapBytes(row.shape))));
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
    } else {
        GTEST_SKIP() << "this image control cannot be looked at (kShowsPixels)";
    }
}

TYPED_TEST_P(ImageControlContract, RefusesWhatItCannotLoadAndShowsNothing) {
    struct Row {
        const char* name;
        std::string bytes;  // empty: no file at all
        bool applies;
    };
    const std::vector<Row> rows = {
        {"missing file", "", true},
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
        const std::string path = row.bytes.empty() ? this->subject_.Missing("SPLASH.DAT")
                                                   : this->subject_.Write("bad.dat", row.bytes);
        EXPECT_FALSE(this->Image().LoadPicture(path));
        EXPECT_FALSE(this->subject_.ShowsPicture()) << "the picture before is gone too";
        EXPECT_EQ(this->Rect(), before);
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
                            ASizeIsNeverNegative, LoadsABitmapOfAnyNameAndEveryUsualKind,
                            PaintsThePictureUprightOverItsWholeRectangle,
                            RefusesWhatItCannotLoadAndShowsNothing,
                            ClearingThePictureKeepsTheRectangle);

}  // namespace splash::testing
