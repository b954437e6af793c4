/*
 * Checks the pictures the program draws itself: the two arrows of the layout and the program icon.
 * Arrows are compared pixel by pixel with a triangle worked out from the size the screen density
 * gives them. The icon has two drawings, and other sizes are made by repeating their pixels, which
 * the tests prove by reducing both images to the same pattern. The tests rely on ProgramIcon
 * holding the size 32 drawing first and the size 16 one second.
 */
#include "app/Pictures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace splash {
namespace {

TEST(ProgramIcon, HasBothSizesInSixteenColoursWithAMask) {
    const auto& icon = ProgramIcon();
    ASSERT_EQ(icon[0].size, 32);
    ASSERT_EQ(icon[1].size, 16);
    for (const auto& image : icon) {
        SCOPED_TRACE(image.size);
        // Both length checks must stop the test on failure, because the loop below reads the two
        // arrays with one index.
        ASSERT_EQ(image.colours.size(), static_cast<std::size_t>(image.size * image.size));
        ASSERT_EQ(image.transparent.size(), image.colours.size());
        int transparent = 0;
        for (std::size_t i = 0; i < image.colours.size(); ++i) {
            // The values are indexes of one of sixteen colours, so 15 is the highest allowed.
            EXPECT_LT(image.colours[i], 16);
            transparent += image.transparent[i] ? 1 : 0;
        }
        // Some of the picture shows the desktop through, most of it does not.
        EXPECT_GT(transparent, 0);
        EXPECT_LT(transparent, image.size * image.size / 2);
    }
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSilver{192, 192, 192};

// Whether pixel (x, y) of an arrow `width` by `height` pointing up is black: counted from the
// point, row r is black across r + 1 pixels either side of the middle.
bool InUpTriangle(int width, int x, int row) {
    // For a width of 16, row 0 is black at x = 7 and 8, and row 7 from 0 to 15. The base fills the
    // width exactly because an arrow here is half as high as it is wide.
    return x >= width / 2 - (row + 1) && x < width / 2 + (row + 1);
}

TEST(Pictures, ArrowsAreDrawnAtTheSizeTheScreenGivesTheirTwips) {
    struct Row {
        double twipsPerPixel;
        int width;
        int height;
    };
    // Each size is 240 by 120 twips at that density: 240 / 12 = 20 and 120 / 12 = 10 pixels.
    const std::vector<Row> rows = {{15, 16, 8}, {12, 20, 10}, {10, 24, 12}, {7.5, 32, 16}};
    for (const auto& row : rows) {
        for (const bool up : {true, false}) {
            SCOPED_TRACE(std::to_string(row.twipsPerPixel) + (up ? " up" : " down"));
            const auto picture = PictureAt(up ? LayoutPicture::ArrowUp : LayoutPicture::ArrowDown,
                                           row.twipsPerPixel, row.twipsPerPixel);
            ASSERT_TRUE(picture.has_value());
            ASSERT_EQ(picture->width, row.width);
            ASSERT_EQ(picture->height, row.height);
            for (int y = 0; y < row.height; ++y) {
                // The arrow down is the arrow up turned over, so its rows are counted from the
                // bottom, where its point is.
                const int fromPoint = up ? y : row.height - 1 - y;
                for (int x = 0; x < row.width; ++x) {
                    // Stops at the first wrong pixel, which keeps a misdrawn arrow from reporting
                    // hundreds of failures.
                    ASSERT_EQ(picture->At(x, y),
                              InUpTriangle(row.width, x, fromPoint) ? kBlack : kSilver)
                        << "pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST(Pictures, AtNinetySixDotsPerInchTheArrowsAreTheDesignedBitmaps) {
    const std::vector<std::pair<LayoutPicture, const RgbPicture*>> rows = {
        {LayoutPicture::ArrowUp, &ArrowUpPicture()},
        {LayoutPicture::ArrowDown, &ArrowDownPicture()},
    };
    for (const auto& [name, designed] : rows) {
        const auto picture = PictureAt(name, 15, 15);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 16);
        EXPECT_EQ(picture->height, 8);
        EXPECT_EQ(picture->pixels, designed->pixels);
        // Compares addresses: PictureOf has to give the designed picture itself, not an equal
        // copy.
        EXPECT_EQ(PictureOf(name), designed);
    }
    EXPECT_FALSE(PictureAt(LayoutPicture::None, 15, 15).has_value());
}

// With 16 rows for a half width of 8 pixels, the rule of one more pixel a side per row no longer
// holds. The test therefore asks for the shape alone: symmetric, not narrowing, and black across
// the whole base.
TEST(Pictures, AnArrowOnAScreenDenserOneWayStaysATriangle) {
    // 15 twips per pixel across, 7.5 down: 16 x 16 pixels.
    const auto picture = PictureAt(LayoutPicture::ArrowUp, 15, 7.5);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 16);
    ASSERT_EQ(picture->height, 16);
    int previous = 0;
    for (int y = 0; y < picture->height; ++y) {
        SCOPED_TRACE(y);
        int black = 0;
        for (int x = 0; x < picture->width; ++x) {
            const bool isBlack = picture->At(x, y) == kBlack;
            EXPECT_EQ(isBlack, picture->At(picture->width - 1 - x, y) == kBlack) << "symmetric";
            black += isBlack ? 1 : 0;
        }
        // The first row needs at least the two pixels of the point. Later rows may repeat the
        // width above them, since there are more rows than steps of widening.
        EXPECT_GE(black, previous == 0 ? 2 : previous) << "widening towards the base";
        previous = black;
    }
    EXPECT_EQ(previous, 16) << "the base is black across";
}

// Each row with runs of equal pixels merged to one, then runs of equal rows merged to one: what
// is left of a pixel drawing when repeating pixels or rows makes no difference.
using Pixel = std::pair<int, bool>;
// Three pixels coloured 3, 3, 5 and their enlargement 3, 3, 3, 5, 5 both reduce to 3, 5.
// Transparency is part of the pixel, so a transparent and an opaque neighbour of the same colour
// stay apart.
std::vector<std::vector<Pixel>> Collapsed(const IconImage& image) {
    std::vector<std::vector<Pixel>> rows;
    for (int y = 0; y < image.size; ++y) {
        std::vector<Pixel> row;
        for (int x = 0; x < image.size; ++x) {
            const Pixel pixel{image.ColourAt(x, y), image.TransparentAt(x, y)};
            if (row.empty() || row.back() != pixel) {
                row.push_back(pixel);
            }
        }
        // Compares rows already reduced, so two rows whose runs differ only in length also merge.
        if (rows.empty() || rows.back() != row) {
            rows.push_back(row);
        }
    }
    return rows;
}

// At 16 and 32 the drawings must come back unchanged. At 64 every pixel of the size 32 drawing
// covers two by two, so pixel (5, 3) has to equal the drawn pixel (2, 1).
TEST(Pictures, TheIconIsOfferedAtEverySizeADenserScreenAsksFor) {
    EXPECT_EQ(ProgramIconSizes(), (std::vector<int>{16, 20, 24, 32, 40, 48, 64}));
    const auto& drawn = ProgramIcon();
    for (const IconImage& image : drawn) {
        const IconImage at = ProgramIconAt(image.size);
        EXPECT_EQ(at.colours, image.colours) << image.size;
        EXPECT_EQ(at.transparent, image.transparent) << image.size;
    }
    // Twice the size: every drawn pixel becomes a square of four.
    const IconImage big = ProgramIconAt(64);
    ASSERT_EQ(big.size, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(big.ColourAt(x, y), drawn[0].ColourAt(x / 2, y / 2)) << x << "," << y;
            ASSERT_EQ(big.TransparentAt(x, y), drawn[0].TransparentAt(x / 2, y / 2));
        }
    }
}

TEST(Pictures, AnEnlargedIconRepeatsPixelsOfTheDrawingBelowItAndLosesNone) {
    struct Row {
        int size;
        int drawnSize;
    };
    // The source is the largest drawing that isn't larger than the size asked for: 48 comes from
    // 32, although it is an exact multiple of 16. At 20, 24, 40 and 48 the factor is no whole
    // number, so some lines are repeated more often than others.
    const std::vector<Row> rows = {{20, 16}, {24, 16}, {40, 32}, {48, 32}, {64, 32}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const IconImage image = ProgramIconAt(row.size);
        ASSERT_EQ(image.size, row.size);
        ASSERT_EQ(image.colours.size(), static_cast<std::size_t>(row.size * row.size));
        ASSERT_EQ(image.transparent.size(), image.colours.size());
        const IconImage& drawn = ProgramIcon()[row.drawnSize == 32 ? 0 : 1];
        // A blended colour would add a pixel the drawing doesn't have, and a dropped line that
        // differs from its neighbours would be missing, so either one breaks the equality.
        EXPECT_EQ(Collapsed(image), Collapsed(drawn))
            << "the same lines and colours, no blend and no line dropped";
    }
}

}  // namespace
}  // namespace splash
