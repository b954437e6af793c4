#pragma once

// A small software canvas for drawing the sample splash pictures: gradients, discs, polygons
// and block-letter titles. Colours blend in plain sRGB values; good enough for sample art.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/samples/BmpFormat.h"

namespace splash::samples {

using bmp::Rgb;

// `a` when t is 0, `b` when t is 1; t is clamped to that range.
Rgb Mix(Rgb a, Rgb b, double t);

class Canvas {
public:
    Canvas(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    const std::vector<Rgb>& Pixels() const { return pixels_; }

    // Lays `colour` over the pixel with the given opacity (0 to 1); outside the canvas: nothing.
    void Blend(std::int32_t x, std::int32_t y, Rgb colour, double opacity);
    // Every pixel of the rows from `firstRow` down from `shade`(x, y); y = 0 is the top row.
    template <typename Shade>
    void Paint(Shade shade, std::int32_t firstRow = 0) {
        for (std::int32_t y = firstRow; y < height_; ++y) {
            for (std::int32_t x = 0; x < width_; ++x) {
                pixels_[Index(x, y)] = shade(x, y);
            }
        }
    }
    // A disc whose edge fades out over `soft` pixels.
    void Disc(double cx, double cy, double radius, Rgb colour, double soft = 1.0);
    // Everything below the curve y = ridge(x), coloured `colour`.
    template <typename Ridge>
    void FillBelow(Ridge ridge, Rgb colour) {
        for (std::int32_t x = 0; x < width_; ++x) {
            for (auto y = static_cast<std::int32_t>(ridge(x)); y < height_; ++y) {
                Blend(x, y, colour, 1.0);
            }
        }
    }
    // The quadrilateral between two horizontal edges: the top from x0 to x1 at y0, the bottom
    // from x2 to x3 at y1.
    void Trapezoid(double y0, double y1, double topLeft, double topRight, double bottomLeft,
                   double bottomRight, Rgb colour, double opacity = 1.0);
    // Upper-case block letters (A to Z and space), each cell 6 × 8 blocks of `scale` pixels,
    // centred on `cx`, top at `y`, with a soft drop shadow.
    void Title(const std::string& text, double cx, std::int32_t y, std::int32_t scale, Rgb colour);

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void Letter(char letter, std::int32_t left, std::int32_t top, std::int32_t scale, Rgb colour,
                double opacity);

    std::int32_t width_;
    std::int32_t height_;
    std::vector<Rgb> pixels_;
};

}  // namespace splash::samples
