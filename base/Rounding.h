#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace splash {

// Rounds to the nearest whole number; a value exactly halfway goes to the even neighbour
// (181.5 gives 182, 442.5 gives 442, -2.5 gives -2). The program turns every measure into an
// integer this way, in the core and in both front ends: twips to pixels, a window position, the
// preview's rectangle, a number read from the settings file. So a control lands on the same pixel
// on Linux and on Windows. The one exception is a font's height on Windows, which rounds as
// Windows' own height formula does (win32/Win32Fonts.cpp). Written out rather than left to
// std::nearbyint so that it does not depend on the floating-point environment's rounding mode.
inline double RoundHalfEven(double value) {
    const double rounded = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) != 0.5) {
        return rounded;
    }
    // Halving a double is exact, so this picks the even one of the two neighbours.
    return 2.0 * std::round(value / 2.0);
}

// `value` rounded half to even as an integer of type Int; nullopt when the rounded value lies
// outside Int's range or `value` is not a number. Never wraps around.
template <typename Int>
std::optional<Int> RoundTo(double value) {
    static_assert(sizeof(Int) <= 4, "the range test needs Int's limits to be exact doubles");
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

inline std::optional<std::int16_t> RoundToInt16(double value) {
    return RoundTo<std::int16_t>(value);
}

inline std::optional<std::int32_t> RoundToInt32(double value) {
    return RoundTo<std::int32_t>(value);
}

}  // namespace splash
