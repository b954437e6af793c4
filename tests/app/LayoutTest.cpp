#include "app/Layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace splash {

std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}

namespace {

TEST(Layout, FindsEachControlsPositionByName) {
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        const std::string name(layout[static_cast<std::size_t>(i)].name);
        SCOPED_TRACE(name);
        EXPECT_EQ(ControlPosition(name), i);
    }
    for (const char* unknown : {"", "frmSelect", "CMDOK", "cmdOK ", "Frame2"}) {
        EXPECT_EQ(ControlPosition(unknown), -1) << '"' << unknown << '"';
    }
}

TEST(Layout, AControlWithoutAFontShowsTheWindowsNotItsContainers) {
    struct Row {
        const char* name;
        FontDescription shown;
    };
    const std::vector<Row> rows = {
        {"lblLeft", {"Arial", 10.2, kWeightRegular}},     // in Frame1, whose font is bold
        {"lstRight", {"Arial", 10.2, kWeightRegular}},    // in Frame1
        {"imgPreview", {"Arial", 10.2, kWeightRegular}},  // in the client area
        {"Frame1", {"MS Sans Serif", 7.8, kWeightBold}},  // its own
        {"cmdUp", {"Arial", 10.2, kWeightBold}},          // its own
        {"cmdOK", {"Arial", 9.6, kWeightRegular}},        // its own
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const FontDescription shown = ShownFont(*FindControl(row.name));
        EXPECT_EQ(shown.face, row.shown.face);
        EXPECT_DOUBLE_EQ(shown.points, row.shown.points);
        EXPECT_EQ(shown.weight, row.shown.weight);
    }
}

TEST(Layout, PixelRectanglesAreRoundedAsTheTableNestsThem) {
    struct Row {
        const char* name;
        double twipsPerPixel;
        PixelRect inContainer;
        PixelRect inWindow;
    };
    const std::vector<Row> rows = {
        // Frame1's corner is (8, 8) at 15 twips per pixel.
        {"cmdUp", 15, {260, 312, 29, 25}, {268, 320, 29, 25}},
        {"lstLeft", 15, {8, 40, 225, 327}, {16, 48, 225, 327}},
        {"lblRight", 15, {296, 20, 181, 17}, {304, 28, 181, 17}},
        {"Frame1", 15, {8, 8, 533, 377}, {8, 8, 533, 377}},
        {"cmdOK", 15, {552, 352, 123, 33}, {552, 352, 123, 33}},
        {"imgPreview", 15, {552, 60, 242, 242}, {552, 60, 242, 242}},
        // At 12 the frame's corner is 10 (120 / 12) and 4680 twips are 390 pixels.
        {"cmdUp", 12, {325, 390, 36, 31}, {335, 400, 36, 31}},
        {"imgPreview", 12, {690, 75, 302, 302}, {690, 75, 302, 302}},
        // 4440 / 9 = 493.33 gives 493, the frame's corner 120 / 9 = 13.33 gives 13: 506 in the
        // window, where rounding the sum (4560 / 9 = 506.67) would give 507.
        {"lstRight", 9, {493, 67, 375, 545}, {506, 80, 375, 545}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(row.twipsPerPixel));
        // Held by value: FindControl gives a copy, which a reference would outlive.
        const std::optional<ControlLayout> control = FindControl(row.name);
        ASSERT_TRUE(control);
        EXPECT_EQ(
            ControlPixels(*control, row.twipsPerPixel, row.twipsPerPixel, PixelOrigin::Container),
            row.inContainer);
        EXPECT_EQ(
            ControlPixels(*control, row.twipsPerPixel, row.twipsPerPixel, PixelOrigin::Window),
            row.inWindow);
    }
}

TEST(Layout, TheClientAreaConvertsAtEachAxisOwnTwipsPerPixel) {
    EXPECT_EQ(ClientPixels(15, 15), (PixelRect{0, 0, 805, 394}));  // 804.8 and 393.6
    EXPECT_EQ(ClientPixels(12, 12), (PixelRect{0, 0, 1006, 492}));
    EXPECT_EQ(ClientPixels(15, 12), (PixelRect{0, 0, 805, 492}));
}

}  // namespace
}  // namespace splash
