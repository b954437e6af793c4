/*
 * Runs one table of values through the 16-bit rounding, under the default floating-point mode and
 * under three others, and checks the ends of the 32-bit range apart. An empty optional stands for
 * a value that has no result.
 */
#include "base/Rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>

namespace splash {
namespace {

struct RoundRow {
    const char* name;
    double value;
    std::optional<std::int16_t> expected;
};

const RoundRow kRoundRows[] = {
    {"below half goes down", 241.4, 241},
    {"above half goes up", 241.6, 242},
    {"odd half goes up to even", 181.5, 182},
    {"even half stays on even", 442.5, 442},
    {"zero and a half goes to zero", 0.5, 0},
    {"negative half goes to even", -2.5, -2},
    {"negative odd half goes to even", -3.5, -4},
    {"largest value", 32767.4, 32767},
    {"half above the largest rounds out of range", 32767.5, std::nullopt},
    {"half below the smallest rounds to it", -32768.5, -32768},
    {"below the smallest", -32769.0, std::nullopt},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
};

void ExpectRoundRows() {
    for (const auto& row : kRoundRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RoundToInt16(row.value), row.expected);
    }
}

TEST(RoundToInt16, RoundsHalvesToEvenAndRefusesValuesOutOfRange) {
    ExpectRoundRows();
}

TEST(RoundToInt16, DoesNotDependOnTheRoundingMode) {
    for (const int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        ExpectRoundRows();
    }
    // The rounding mode belongs to the whole thread, so it is set back for the tests that run
    // afterwards.
    std::fesetround(FE_TONEAREST);
}

TEST(RoundToInt32, CoversTheWholeRange) {
    EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
    // The half goes to the even neighbour 2147483648, one past the largest value; at the lower end
    // the same rule gives -2147483648, which still fits.
    EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);
    EXPECT_EQ(RoundToInt32(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(RoundToInt32(1e10), std::nullopt);
}

}  // namespace
}  // namespace splash
