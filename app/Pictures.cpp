#include "app/Pictures.h"

#include <cassert>
#include <string_view>

namespace splash {
namespace {

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kSilver = 7;
constexpr std::uint8_t kGrey = 8;
constexpr std::uint8_t kBlue = 12;
constexpr std::uint8_t kWhite = 15;

// The pictures as character art, one string per pixel row:
//   K black   W white   s silver (192,192,192)   g grey (128,128,128)   B blue   . transparent
// clang-format off
constexpr std::array<std::string_view, 8> kArrowUpArt = {
    "sssssssKKsssssss",
    "ssssssKKKKssssss",
    "sssssKKKKKKsssss",
    "ssssKKKKKKKKssss",
    "sssKKKKKKKKKKsss",
    "ssKKKKKKKKKKKKss",
    "sKKKKKKKKKKKKKKs",
    "KKKKKKKKKKKKKKKK",
};

constexpr std::array<std::string_view, 8> kArrowDownArt = {
    "KKKKKKKKKKKKKKKK",
    "sKKKKKKKKKKKKKKs",
    "ssKKKKKKKKKKKKss",
    "sssKKKKKKKKKKsss",
    "ssssKKKKKKKKssss",
    "sssssKKKKKKsssss",
    "ssssssKKKKssssss",
    "sssssssKKsssssss",
};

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
            assert(c == '.' && "unknown colour in the picture art");
            return kBlack;
    }
}

template <std::size_t Rows>
RgbPicture FromArt(const std::array<std::string_view, Rows>& art) {
    RgbPicture picture{static_cast<int>(art[0].size()), static_cast<int>(Rows), {}};
    for (const auto row : art) {
        assert(row.size() == art[0].size());
        for (const char c : row) {
            picture.pixels.push_back(StandardPalette()[PaletteIndex(c)]);
        }
    }
    return picture;
}

template <std::size_t Rows>
IconImage IconFromArt(const std::array<std::string_view, Rows>& art) {
    IconImage image;
    image.size = static_cast<int>(Rows);
    for (const auto row : art) {
        assert(row.size() == Rows);
        for (const char c : row) {
            image.colours.push_back(PaletteIndex(c));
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
    static const RgbPicture picture = FromArt(kArrowUpArt);
    return picture;
}

const RgbPicture& ArrowDownPicture() {
    static const RgbPicture picture = FromArt(kArrowDownArt);
    return picture;
}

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

const std::array<IconImage, 2>& ProgramIcon() {
    static const std::array<IconImage, 2> icon = {IconFromArt(kIcon32Art), IconFromArt(kIcon16Art)};
    return icon;
}

}  // namespace splash
