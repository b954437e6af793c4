/*
 * Builds the window's pictures in memory, by two separate paths. The arrows are computed from
 * their geometry, so DrawArrow can draw them at whatever size a screen needs. The icon starts as
 * character art, which IconFromArt turns into palette indices and a mask, and ProgramIconAt
 * resamples the result for other sizes. The designed pictures are built on first use and returned
 * by reference from function-local statics; PictureAt and ProgramIconAt return a new picture that
 * the caller owns.
 */
#include "app/Pictures.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "base/Rounding.h"

namespace splash {
namespace {

// These are positions in StandardPalette(), so they must change together with its order: 7 is
// {192, 192, 192} there and 12 is {0, 0, 255}.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kSilver = 7;
constexpr std::uint8_t kGrey = 8;
constexpr std::uint8_t kBlue = 12;
constexpr std::uint8_t kWhite = 15;

// The icon as character art, one string per pixel row:
//   K black   W white   s silver (192,192,192)   g grey (128,128,128)   B blue   . transparent
// clang-format off
constexpr std::array<std::string_view, 32> kIcon32Art = {
    "......................BB..BB....",
    "...........KKKKKKKKKKKBBKKBBKK..",
    "...........KWWWWWWWWWWWWWWWWWK..",
    "...........KWWWWWWWWWWWWWWWWWK..",
    "...........KWWWWWWBBWWBBWWWWWK..",
    ".......KKKKKKKKKKKBBKKBBKKWWWK..",
    ".......KWWWWWWWWWWWWWWWWWKWWWK..",
    ".......KWWWWWWWWWWWWWWWWWKWWWK..",
    ".......BBWWBBWWBBWWWWWWWWKWWWK..",
    "...KKKKBBKKBBKKBBKKKKKWWWKWWWK..",
    "...KWWWWWWWWWWWWWWWWWKWWWKWWWK..",
    ".BBKWWWWWWWWWWWWWWWWWKWWWKWWWK..",
    ".BBKWWWWWWWWWWWWWWWWWKWWWKWWWK..",
    ".BBKWWgggggggggggggWWKWWWKWWWK..",
    ".BBKWWWWWWWWWWWWWWWWWKWWWKWWWK..",
    ".BBKWWWWWWWWWWWWWWWWWKWWWKWWWK..",
    ".BBKWWgggggggggggggWWKWWWKWWWK..",
    ".BBKWWWWWWWWWWWWWWWWWKWWWKWWWK..",
    ".BBKWWWWWWWWWWWWWWWWWKWWWKWWWK..",
    ".BBKWWgggggggggggggWWKWWWKWWWK..",
    ".BBKWWWWWWWWWWWWWWWWWKWWWKKKKK..",
    ".BBKWWWWWWWWWWWWWWWWWKWWWK......",
    ".BBKWWgggggggggggggWWKWWWK......",
    ".BBKWWWWWWWWWWWWWWWWWKWWWK......",
    ".BBKWWWWWWWWWWWWWWWWWKKKKK......",
    ".BBKWWggggggggWWWWWWWK..........",
    ".BBKWWWWWWWWWWWWWWWWWK..........",
    ".BBKWWWWWWWWWWWWWWWWWK..........",
    ".BBKKKKKKKKKKKKKKKKKKK..........",
    ".BBBBBBBBBBBBBBBBBBBBB..........",
    ".BBBBBBBBBBBBBBBBBBBBB..........",
    "................................",
};

// The small image has its own art and is not computed from the large one. Each string must be as
// long as the array has rows, as IconFromArt takes the image to be square.
constexpr std::array<std::string_view, 16> kIcon16Art = {
    ".....KKKKKKKBKK.",
    ".....KWWWWWWWWK.",
    "...KKKKKKKBKKWK.",
    "...KWWWWWWWWKWK.",
    ".KKBKKBKKKKWKWK.",
    "BKWWWWWWWWKWKWK.",
    "BKWWWWWWWWKWKWK.",
    "BKWggggggWKWKWK.",
    "BKWWWWWWWWKWKWK.",
    "BKWggggggWKWKKK.",
    "BKWWWWWWWWKWK...",
    "BKWggggWWWKKK...",
    "BKWWWWWWWWK.....",
    "BKKKKKKKKKK.....",
    "BBBBBBBBBBB.....",
    "................",
};

// clang-format on

std::uint8_t PaletteIndex(char c) {
    switch (c) {
        case 'K':
            return kBlack;
        case 'W':
            return kWhite;
        case 's':
            return kSilver;
        case 'g':
            return kGrey;
        case 'B':
            return kBlue;
        default:
            // A transparent pixel still needs an index to keep the colours in step with the mask,
            // so '.' gets black; it is the mask that hides it.
            assert(c == '.' && "unknown colour in the picture art");
            return kBlack;
    }
}

// The arrows' designed size covers 240 x 120 twips: 16 x 8 pixels at 15 twips per pixel.
constexpr int kArrowHalfWidthTwips = 120;
constexpr int kArrowHeightTwips = 120;

// A solid black triangle on silver, `width` (even) by `height` pixels. Counted from the point,
// row r is black across width / 2 * (r + 1) / height pixels either side of the middle, at least
// one, so that the rows widen evenly to the base, which is black across; at twice the height in
// width, row r holds 2 (r + 1) black pixels. Pointing up, the point is the top row.
RgbPicture DrawArrow(bool up, int width, int height) {
    // Callers must pass a width of at least 2 and a height of at least 1: with a half width of 0
    // the minimum reach of 1 would start at x = -1.
    const Rgb silver = StandardPalette()[kSilver];
    const Rgb black = StandardPalette()[kBlack];
    RgbPicture picture{width, height,
                       std::vector<Rgb>(static_cast<std::size_t>(width * height), silver)};
    const int half = width / 2;
    for (int row = 0; row < height; ++row) {
        // Dividing as double keeps the fraction for the rounding: with half 10 and height 7, row 1
        // gives 20 / 7 = 2.86 and so 3, where integer division would give 2. The minimum of 1
        // keeps the point visible in a tall, narrow arrow: half 1 and height 4 give 0.25 for row
        // 0, which rounds to 0.
        const int reach = std::max(
            1, static_cast<int>(RoundHalfEven(static_cast<double>(half) * (row + 1) / height)));
        // Row 0 is the point, so an arrow pointing down puts it on the bottom line, height - 1.
        const int y = up ? row : height - 1 - row;
        // The reach is at most half, so x stays within the row. At 16 x 8, row 0 fills x 7 and 8,
        // and row 7 fills x 0 to 15.
        for (int x = half - reach; x < half + reach; ++x) {
            picture.pixels[static_cast<std::size_t>(y * width + x)] = black;
        }
    }
    return picture;
}

template <std::size_t Rows>
IconImage IconFromArt(const std::array<std::string_view, Rows>& art) {
    IconImage image;
    image.size = static_cast<int>(Rows);
    for (const auto row : art) {
        // The pixels go into flat vectors, so one row of the wrong length would shift every row
        // after it.
        assert(row.size() == Rows);
        for (const char c : row) {
            image.colours.push_back(PaletteIndex(c));
            // Colour and mask are appended once per character, so one index finds both for the
            // same pixel.
            image.transparent.push_back(c == '.');
        }
    }
    return image;
}

}  // namespace

const std::array<Rgb, 16>& StandardPalette() {
    static const std::array<Rgb, 16> palette = {{
        {0, 0, 0},
        {128, 0, 0},
        {0, 128, 0},
        {128, 128, 0},
        {0, 0, 128},
        {128, 0, 128},
        {0, 128, 128},
        {192, 192, 192},
        {128, 128, 128},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    return palette;
}

const RgbPicture& ArrowUpPicture() {
    static const RgbPicture picture = DrawArrow(true, 16, 8);
    return picture;
}

const RgbPicture& ArrowDownPicture() {
    static const RgbPicture picture = DrawArrow(false, 16, 8);
    return picture;
}

// The pointer refers to a static picture: it stays valid between calls and the caller must not
// delete it.
const RgbPicture* PictureOf(LayoutPicture picture) {
    switch (picture) {
        case LayoutPicture::ArrowUp:
            return &ArrowUpPicture();
        case LayoutPicture::ArrowDown:
            return &ArrowDownPicture();
        case LayoutPicture::None:
            break;
    }
    return nullptr;
}

std::optional<RgbPicture> PictureAt(LayoutPicture picture, double twipsPerPixelX,
                                    double twipsPerPixelY) {
    if (picture == LayoutPicture::None) {
        return std::nullopt;
    }
    // Rounding half the width and doubling it keeps the width even, as DrawArrow needs. At 16
    // twips per pixel the half is 7.5, which rounds to 8 and gives 16 pixels; rounding the whole
    // 240 twips would give 15. The minimum of 1 matters on very coarse scales: at 240 twips per
    // pixel the half is 0.5, which rounds to 0.
    const int half = std::max(1, TwipsToPixels(kArrowHalfWidthTwips, twipsPerPixelX));
    const int height = std::max(1, TwipsToPixels(kArrowHeightTwips, twipsPerPixelY));
    return DrawArrow(picture == LayoutPicture::ArrowUp, 2 * half, height);
}

const std::array<IconImage, 2>& ProgramIcon() {
    static const std::array<IconImage, 2> icon = {IconFromArt(kIcon32Art), IconFromArt(kIcon16Art)};
    return icon;
}

const std::vector<int>& ProgramIconSizes() {
    static const std::vector<int> sizes = {16, 20, 24, 32, 40, 48, 64};
    return sizes;
}

IconImage ProgramIconAt(int size) {
    // The largest drawn image that is not larger; the smallest when every one is.
    const auto& drawn = ProgramIcon();
    const IconImage* source = nullptr;
    for (const IconImage& image : drawn) {
        // The search does not depend on the order of the drawn images. Size 48 takes the 32-pixel
        // image, while 20 and 24 take the 16-pixel one.
        if (image.size <= size && (!source || image.size > source->size)) {
            source = &image;
        }
    }
    // Reached only for a size below 16, which is then reduced from the smallest image.
    if (!source) {
        source = &*std::min_element(drawn.begin(), drawn.end(),
                                    [](const auto& a, const auto& b) { return a.size < b.size; });
    }
    if (source->size == size) {
        return *source;
    }
    IconImage image;
    image.size = size;
    // The centre of pixel y lies at (y + 1/2) * source size / size; doubling both parts keeps this
    // in integers. From 16 to 24 pixels, y = 0, 1, 2, 3 read drawn rows 0, 1, 1, 2, and y = 23
    // reads row 15, so the result stays inside the source. For size 0 the loop does not run, so
    // nothing is divided by zero.
    for (int y = 0; y < size; ++y) {
        // The drawn pixel under this pixel's centre.
        const int sourceY = (2 * y + 1) * source->size / (2 * size);
        for (int x = 0; x < size; ++x) {
            const int sourceX = (2 * x + 1) * source->size / (2 * size);
            // Colour and mask come from the same drawn pixel, so the outline and the transparent
            // area keep matching after resizing.
            image.colours.push_back(source->ColourAt(sourceX, sourceY));
            image.transparent.push_back(source->TransparentAt(sourceX, sourceY));
        }
    }
    return image;
}

}  // namespace splash
