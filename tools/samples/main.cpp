// Draws the sample splash bitmaps into the folder named on the command line, so that a fresh
// build has pictures to choose from. Every picture is made here; nothing is read.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/samples/BmpFormat.h"
#include "tools/samples/Canvas.h"

namespace splash::samples {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kWhite{255, 255, 255};

// A repeatable pseudo-random value in [0, 1) for a pixel, for stars and sparkle.
double Hash(std::int32_t x, std::int32_t y) {
    // Unsigned arithmetic wraps modulo 2^32, where signed products could overflow; the same x and
    // y give the same value on each run.
    auto h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The divisor is 2^32, one more than the largest 32-bit value, so the result stays below 1.
    return static_cast<double>(h ^ (h >> 16)) / 4294967296.0;
}

// Hue 0 to 1 around the colour wheel, at full saturation and the given brightness.
Rgb Hue(double hue, double brightness) {
    // Each channel follows a cosine that peaks where `hue` equals its offset. Hue(0, 1) gives red
    // 255 but green and blue 64: the cosine there is -0.5, so c is 0.25 and 63.75 rounds up.
    // `brightness` must stay within 0 to 1, or the product no longer fits the byte.
    const auto channel = [&](double offset) {
        const double c = 0.5 + 0.5 * std::cos(2 * kPi * (hue - offset));
        return static_cast<std::uint8_t>(std::lround(255 * brightness * c));
    };
    return {channel(0.0), channel(1.0 / 3), channel(2.0 / 3)};
}

// Landscape: a sun rising behind three ranges of hills.
Canvas Sunrise() {
    Canvas c(640, 480);
    c.Paint([](std::int32_t, std::int32_t y) {
        // Squaring t holds the dark top colour longer: row 150 has t = 0.5 but is only a quarter
        // of the way to orange.
        const double t = y / 300.0;
        return t < 1 ? Mix({38, 24, 84}, {250, 150, 80}, t * t) : Rgb{250, 150, 80};
    });
    c.Disc(320, 300, 130, {255, 200, 120}, 110);
    c.Disc(320, 300, 58, {255, 236, 170}, 3);
    const Rgb ranges[] = {{150, 80, 110}, {96, 48, 90}, {48, 26, 60}};
    for (int i = 0; i < 3; ++i) {
        c.FillBelow(
            [i](std::int32_t x) {
                // Each range lies 50 rows lower than the one before and is drawn over it, so the
                // loop must run from back to front. The waves add at most 40 rows either way,
                // which keeps the last ridge within rows 360 to 440 of 480.
                return 300 + 50 * i + 28 * std::sin(x / (70.0 - 12 * i) + 2.1 * i) +
                       12 * std::sin(x / 23.0 + i);
            },
            ranges[i]);
    }
    c.Title("SUNRISE", 320, 60, 9, kWhite);
    return c;
}

// Portrait: a lighthouse under the stars, its beam across the sky.
Canvas Lighthouse() {
    Canvas c(360, 540);
    c.Paint([](std::int32_t x, std::int32_t y) {
        const Rgb sky = Mix({8, 12, 40}, {24, 84, 110}, y / 380.0);
        const Rgb sea = Mix({16, 52, 86}, {6, 20, 40}, (y - 380) / 160.0);
        if (y >= 380) {
            // The sine bends the 14-row stripes along x; at x = 0, rows 392 and 393 are the first
            // to be lightened.
            return std::fmod(y + 9 * std::sin(x / 17.0), 14.0) < 2 ? Mix(sea, kWhite, 0.25) : sea;
        }
        return Hash(x, y) > 0.997 ? kWhite : sky;
    });
    c.Trapezoid(150, 170, 180, 181, 0, 360, {255, 240, 160}, 0.18);
    c.Disc(180, 160, 34, {255, 230, 140}, 30);
    c.Trapezoid(140, 180, 164, 196, 162, 198, {40, 40, 48});
    c.Disc(180, 160, 12, {255, 248, 200}, 2);
    // A band's foot is 4.2 pixels wider per side than its top, just as wide as the next band's
    // top, so the tower's sides run straight. The fifth ends at row 390, where the dark base
    // starts.
    for (int band = 0; band < 5; ++band) {
        const double top = 180 + band * 42;
        const double half = 20 + band * 42 * 0.1;
        c.Trapezoid(top, top + 42, 180 - half, 180 + half, 180 - half - 4.2, 180 + half + 4.2,
                    band % 2 == 0 ? Rgb{220, 40, 40} : Rgb{245, 245, 240});
    }
    c.Trapezoid(390, 420, 120, 240, 90, 270, {30, 30, 36});
    c.Title("LIGHTHOUSE", 180, 470, 5, kWhite);
    return c;
}

// Square: glowing tiles around the colour wheel.
Canvas Tiles() {
    Canvas c(400, 400);
    c.Paint([](std::int32_t x, std::int32_t y) {
        const std::int32_t i = x / 50;
        const std::int32_t j = y / 50;
        const std::int32_t u = x % 50;
        const std::int32_t v = y % 50;
        if (u < 3 || v < 3) {
            return Rgb{24, 24, 32};
        }
        const double shine = 0.65 + 0.35 * (1.0 - (u + v) / 100.0);
        // i + j runs from 0 to 14, so the hue goes once round the wheel and the two end corners
        // match.
        return Hue((i + j) / 14.0, shine);
    });
    c.Disc(200, 200, 90, {20, 20, 30}, 40);
    c.Title("TILES", 200, 172, 9, kWhite);
    return c;
}

// Very wide: the sun on the horizon over a glittering sea.
Canvas Horizon() {
    constexpr std::int32_t kHorizon = 140;
    constexpr double kSunX = 860;
    Canvas c(1200, 240);
    c.Paint([](std::int32_t, std::int32_t y) {
        return Mix({60, 90, 170}, {255, 170, 150}, static_cast<double>(y) / kHorizon);
    });
    c.Disc(kSunX, kHorizon, 110, {255, 190, 140}, 90);
    c.Disc(kSunX, kHorizon, 44, {255, 228, 180}, 2);
    // Repaints from row 140 down and so cuts the sun at the horizon; it must follow both discs.
    c.Paint(
        [](std::int32_t x, std::int32_t y) {
            const double depth = (y - kHorizon) / 100.0;
            const Rgb sea = Mix({90, 70, 120}, {20, 30, 70}, depth);
            // The strip narrows with depth: 90 pixels either side of the sun at the horizon, 75 at
            // row 190.
            const bool glitter = std::abs(x - kSunX) < 90 - 30 * depth && Hash(x, y) > 0.9;
            return glitter ? Mix(sea, {255, 210, 150}, 0.8) : sea;
        },
        kHorizon);
    c.Title("HORIZON", 330, 70, 10, kWhite);
    return c;
}

struct Sample {
    const char* fileName;
    Canvas (*draw)();
};

const Sample kSamples[] = {
    {"SPLASH_Sunrise.DAT", Sunrise},
    {"SPLASH_Lighthouse.DAT", Lighthouse},
    {"SPLASH_Tiles.DAT", Tiles},
    {"SPLASH_Horizon.DAT", Horizon},
};

// A failed open or write leaves the stream in an error state, so the one test after the flush
// reports them all.
bool Write(const std::string& path, const Canvas& canvas) {
    const std::string bytes = bmp::Encode24(canvas.Width(), canvas.Height(), canvas.Pixels());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace
}  // namespace splash::samples

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Stops at the first picture that cannot be written; those before it stay in the folder, which
    // must already exist.
    for (const auto& sample : splash::samples::kSamples) {
        const std::string path = std::string(argv[1]) + "/" + sample.fileName;
        if (!splash::samples::Write(path, sample.draw())) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
