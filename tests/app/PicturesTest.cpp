#include "app/Pictures.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace splash {
namespace {

TEST(ProgramIcon, HasBothSizesInSixteenColoursWithAMask) {
    const auto& icon = ProgramIcon();
    ASSERT_EQ(icon[0].size, 32);
    ASSERT_EQ(icon[1].size, 16);
    for (const auto& image : icon) {
        SCOPED_TRACE(image.size);
        ASSERT_EQ(image.colours.size(), static_cast<std::size_t>(image.size * image.size));
        ASSERT_EQ(image.transparent.size(), image.colours.size());
        int transparent = 0;
        for (std::size_t i = 0; i < image.colours.size(); ++i) {
            EXPECT_LT(image.colours[i], 16);
            transparent += image.transparent[i] ? 1 : 0;
        }
        // Some of the picture shows the desktop through, most of it does not.
        EXPECT_GT(transparent, 0);
        EXPECT_LT(transparent, image.size * image.size / 2);
    }
}

}  // namespace
}  // namespace splash
