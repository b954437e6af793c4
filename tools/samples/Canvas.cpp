/*
 * Paints simple shapes and block lettering into an array of pixels in memory. Disc, Trapezoid and
 * Letter work out which pixels they cover and how strongly, and hand each one to Blend, which
 * clips it to the canvas and mixes it with what is already there. Shapes may therefore hang over
 * the edges, and the order of calls decides what lies on top. Title lays out a line of text and
 * draws each character through Letter, first as a shadow and then in its colour.
 */
#include "tools/samples/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace splash::samples {

namespace {

// `rows` runs from top to bottom, with '#' for a filled block. Letter reads five characters of
// each row unchecked, so no row may be shorter.
struct Glyph {
    char letter;
    std::array<const char*, 7> rows;
};

// A 5 × 7 block alphabet.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
};

constexpr std::int32_t kCellBlocks = 6;  // five blocks of letter, one of space
constexpr Rgb kShadow{0, 0, 0};

// Only the capitals A to Z are found; a space, a digit or a small letter gives null.
const Glyph* FindGlyph(char letter) {
    for (const auto& glyph : kGlyphs) {
        if (glyph.letter == letter) {
            return &glyph;
        }
    }
    return nullptr;
}

// Rounds to the nearest value: from 100 to 200 at 0.45 gives 145. `t` must lie within 0 and 1, or
// the result may not fit a byte; Mix sees to that.
std::uint8_t Channel(double a, double b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

// 0 gives `a` and 1 gives `b`. Disc relies on the clamp, as it passes opacities well outside that
// range.
Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {Channel(a.r, b.r, t), Channel(a.g, b.g, t), Channel(a.b, b.b, t)};
}

// Neither size may be negative: converted to size_t it would ask for an enormous array.
Canvas::Canvas(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Canvas::Blend(std::int32_t x, std::int32_t y, Rgb colour, double opacity) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Rgb& pixel = pixels_[Index(x, y)];
    pixel = Mix(pixel, colour, opacity);
}

// Full colour up to `radius`, then a linear fade to nothing at `radius + soft`. With radius 10 and
// soft 4, the opacity is 1 at distance 10, 0.5 at 12 and 0 at 14. `soft` is a divisor, so it must
// be above zero.
void Canvas::Disc(double cx, double cy, double radius, Rgb colour, double soft) {
    const auto reach = static_cast<std::int32_t>(radius + soft + 1);
    for (std::int32_t y = static_cast<std::int32_t>(cy) - reach; y <= cy + reach; ++y) {
        for (std::int32_t x = static_cast<std::int32_t>(cx) - reach; x <= cx + reach; ++x) {
            // The half steps measure from the middle of the pixel, not from its corner.
            const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            Blend(x, y, colour, (radius + soft - distance) / soft);
        }
    }
}

void Canvas::Trapezoid(double y0, double y1, double topLeft, double topRight, double bottomLeft,
                       double bottomRight, Rgb colour, double opacity) {
    for (auto y = static_cast<std::int32_t>(y0); y < y1; ++y) {
        // `t` is the share of the height passed, and both edges move by it. With y from 0 to 10,
        // left from 20 to 10 and right from 30 to 40, row 5 has t 0.5 and fills columns 15 to 34.
        const double t = (y - y0) / (y1 - y0);
        const double left = topLeft + (bottomLeft - topLeft) * t;
        const double right = topRight + (bottomRight - topRight) * t;
        // The left edge is rounded up and the right one excluded, so two shapes that share an edge
        // never blend the same column twice.
        for (auto x = static_cast<std::int32_t>(std::ceil(left)); x < right; ++x) {
            Blend(x, y, colour, opacity);
        }
    }
}

void Canvas::Title(const std::string& text, double cx, std::int32_t y, std::int32_t scale,
                   Rgb colour) {
    const auto cells = static_cast<std::int32_t>(text.size());
    // The last letter's space does not count towards the width. Three letters at scale 4 take (18
    // - 1) × 4 = 68 pixels, so around 100 they start at 66, and the next letter at 90.
    const auto left = static_cast<std::int32_t>(cx - (cells * kCellBlocks - 1) * scale / 2.0);
    // At least one pixel, as scales 1 and 2 would otherwise divide to 0 and hide the shadow.
    const std::int32_t shadow = std::max(1, scale / 3);
    for (std::int32_t i = 0; i < cells; ++i) {
        const std::int32_t x = left + i * kCellBlocks * scale;
        Letter(text[static_cast<std::size_t>(i)], x + shadow, y + shadow, scale, kShadow, 0.45);
        Letter(text[static_cast<std::size_t>(i)], x, y, scale, colour, 1.0);
    }
}

void Canvas::Letter(char letter, std::int32_t left, std::int32_t top, std::int32_t scale,
                    Rgb colour, double opacity) {
    const Glyph* glyph = FindGlyph(letter);
    if (glyph == nullptr) {
        // An unknown character draws nothing, but Title still moves on by a full cell, which is
        // how spaces work.
        return;
    }
    for (std::int32_t row = 0; row < 7; ++row) {
        for (std::int32_t column = 0; column < 5; ++column) {
            if (glyph->rows[static_cast<std::size_t>(row)][column] != '#') {
                continue;
            }
            // Each '#' becomes a square of `scale` × `scale` pixels. The squares do not overlap,
            // so each pixel is blended once per call and a half-transparent shadow stays even.
            for (std::int32_t dy = 0; dy < scale; ++dy) {
                for (std::int32_t dx = 0; dx < scale; ++dx) {
                    Blend(left + column * scale + dx, top + row * scale + dy, colour, opacity);
                }
            }
        }
    }
}

}  // namespace splash::samples
