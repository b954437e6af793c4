#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/Layout.h"

namespace splash {

// The window's pictures, drawn here rather than loaded from files: the two arrows of cmdUp and
// cmdDown and the program's icon. Pixels are stored row by row, top row first.

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A 24-bit picture without transparency: every pixel, the grey background included, is drawn.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // width * height, row by row from the top
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// One image of the icon: 16 colours (indices into StandardPalette()) with a transparency mask.
struct IconImage {
    int size = 0;                       // width and height in pixels
    std::vector<std::uint8_t> colours;  // size * size palette indices, row by row from the top
    std::vector<bool> transparent;      // size * size; true where the desktop shows through
    std::uint8_t ColourAt(int x, int y) const { return colours[Index(x, y)]; }
    bool TransparentAt(int x, int y) const { return transparent[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * size + x); }
};

// The standard 16-colour palette: black, maroon, green, olive, navy, purple, teal, silver, grey,
// red, lime, yellow, blue, fuchsia, aqua, white.
const std::array<Rgb, 16>& StandardPalette();

// cmdUp's picture: 16 x 8, a black triangle pointing up on grey 192,192,192.
const RgbPicture& ArrowUpPicture();
// cmdDown's picture: the same triangle pointing down.
const RgbPicture& ArrowDownPicture();
// The picture a layout row names; nullptr for LayoutPicture::None.
const RgbPicture* PictureOf(LayoutPicture picture);
// The picture a layout row names, for a screen of `twipsPerPixelX` by `twipsPerPixelY`: at 15
// twips per pixel (96 dots per inch) the designed 16 x 8 bitmap; on another screen the same
// triangle drawn pixel by pixel at the size the designed one covers (its 240 x 120 twips: 20 x 10
// pixels at 12 twips per pixel, 24 x 12 at 10, 32 x 16 at 7.5), never an enlargement, so that its
// edges stay sharp. nullopt for LayoutPicture::None.
std::optional<RgbPicture> PictureAt(LayoutPicture picture, double twipsPerPixelX,
                                    double twipsPerPixelY);

// The program's icon: a fanned stack of white sheets outlined in black, small blue marks at the
// top, a blue edge along the side and the bottom, grey lines on the front sheet. Two images,
// 32 x 32 first, then 16 x 16.
const std::array<IconImage, 2>& ProgramIcon();
// Every size the icon is offered at, smallest first: its two drawn images (16 and 32 pixels) and
// the sizes denser screens ask for, 1.25, 1.5 and 2 times those (20, 24, 40, 48, 64).
const std::vector<int>& ProgramIconSizes();
// The icon at `size` pixels square: the drawn image of that size, or else the largest drawn image
// smaller than it (the smallest for a size below both), resized pixel by pixel: each pixel takes
// the colour and mask of the drawn pixel under its centre, with no smoothing, so that every
// outline stays sharp.
IconImage ProgramIconAt(int size);

}  // namespace splash
