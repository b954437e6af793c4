/*
 * Checks how the window's table of controls, measured in twips, becomes pixels at several screen
 * densities and in both layout directions. Controls are looked up by name, converted by
 * ControlPixels relative to their container or to the window, and compared with fixed rectangles.
 * A further test makes no use of fixed numbers: it demands that at each density everything lies
 * inside its container and that neighbours don't overlap. Position lookup, inherited fonts and
 * mirrored captions are checked against the same table.
 */
#include "app/Layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace splash {

// Stands in the namespace of PixelRect, outside the unnamed one, so that argument-dependent lookup
// finds it when GoogleTest prints a rectangle that differs.
std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}

namespace {

// A control's rectangle at one screen density, in its container and in the window.
struct PixelsRow {
    const char* name;
    // Used for both axes. An inch has 1440 twips, so 15 per pixel means 1440 / 15 = 96 dots per
    // inch, and a smaller value means a denser screen.
    double twipsPerPixel;
    PixelRect inContainer;
    PixelRect inWindow;
};

// Checks each row against the pixels the layout gives its control in `direction`.
void ExpectPixels(const std::vector<PixelsRow>& rows, LayoutDirection direction) {
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(row.twipsPerPixel));
        // Held by value: FindControl gives a copy, which a reference would outlive.
        const std::optional<ControlLayout> control = FindControl(row.name);
        // Has to stand before the dereferences below. On failure it leaves this helper, so the
        // remaining rows are skipped, but the calling test goes on.
        ASSERT_TRUE(control);
        const double twips = row.twipsPerPixel;
        EXPECT_EQ(ControlPixels(*control, twips, twips, PixelOrigin::Container, direction),
                  row.inContainer);
        EXPECT_EQ(ControlPixels(*control, twips, twips, PixelOrigin::Window, direction),
                  row.inWindow);
    }
}

// Each name must lead back to its own index, so two controls with the same name would fail here:
// one of them would get the other's position.
TEST(Layout, FindsEachControlsPositionByName) {
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        const std::string name(layout[static_cast<std::size_t>(i)].name);
        SCOPED_TRACE(name);
        EXPECT_EQ(ControlPosition(name), i);
    }
    // Names are compared exactly: another case, a trailing space or the name of the window itself
    // finds nothing.
    for (const char* unknown : {"", "frmSelect", "CMDOK", "cmdOK ", "Frame2"}) {
        EXPECT_EQ(ControlPosition(unknown), -1) << '"' << unknown << '"';
    }
}

// The controls in Frame1 tell the two possible rules apart. If lblLeft took its container's font
// it would show bold MS Sans Serif at 7.8 points instead of regular Arial at 10.2.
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
        // FindControl is dereferenced unchecked, so a row may name only controls that are in the
        // table.
        const FontDescription shown = ShownFont(*FindControl(row.name));
        EXPECT_EQ(shown.face, row.shown.face);
        EXPECT_DOUBLE_EQ(shown.points, row.shown.points);
        EXPECT_EQ(shown.weight, row.shown.weight);
    }
}

// A place in the window is the container's rounded corner plus the control's rounded offset: cmdUp
// at 12 twips per pixel is 325 in the frame and 325 + 10 = 335 in the window. Rounding the sum
// once could put a control one pixel away from its place inside the frame.
TEST(Layout, PixelRectanglesAreRoundedAsTheTableNestsThem) {
    const std::vector<PixelsRow> rows = {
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
    ExpectPixels(rows, LayoutDirection::LeftToRight);
}

// The screens the window is checked on: 96, 120, 144 and 192 dots per inch.
constexpr double kDensities[] = {15, 12, 10, 7.5};

// Covers fractions on both sides of a half: 4908 / 10 = 490.8 goes up to 491, while the client
// area's 12072 / 10 = 1207.2 goes down to 1207.
TEST(Layout, PixelRectanglesAtTheFourCommonDensities) {
    struct Row {
        const char* name;
        double twipsPerPixel;
        PixelRect inContainer;
    };
    const std::vector<Row> rows = {
        {"Frame1", 15, {8, 8, 533, 377}},
        {"lstLeft", 15, {8, 40, 225, 327}},
        {"cmdDown", 15, {260, 340, 29, 25}},
        {"cmdOK", 15, {552, 352, 123, 33}},
        {"Frame1", 12, {10, 10, 666, 471}},
        {"lstLeft", 12, {10, 50, 281, 409}},
        {"cmdDown", 12, {325, 425, 36, 31}},
        {"cmdOK", 12, {690, 440, 154, 41}},  // 1845 / 12 = 153.75
        {"Frame1", 10, {12, 12, 799, 565}},
        {"lstRight", 10, {444, 60, 337, 491}},  // 4908 / 10 = 490.8
        {"cmdDown", 10, {390, 510, 43, 37}},
        {"imgPreview", 10, {828, 90, 362, 362}},
        {"Frame1", 7.5, {16, 16, 1066, 754}},  // 5652 / 7.5 = 753.6
        {"lstLeft", 7.5, {16, 80, 450, 654}},  // 3372 / 7.5 = 449.6
        {"cmdDown", 7.5, {520, 680, 58, 50}},
        {"cmdOK", 7.5, {1104, 704, 246, 66}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(row.twipsPerPixel));
        // Called without a direction, which has to mean the designed, left-to-right place:
        // imgPreview at 10 twips per pixel stays at 828 and isn't mirrored.
        EXPECT_EQ(ControlPixels(*FindControl(row.name), row.twipsPerPixel, row.twipsPerPixel,
                                PixelOrigin::Container),
                  row.inContainer);
    }
    EXPECT_EQ(ClientPixels(10, 10), (PixelRect{0, 0, 1207, 590}));
    EXPECT_EQ(ClientPixels(7.5, 7.5), (PixelRect{0, 0, 1610, 787}));
}

// Left plus width is the first pixel past the right edge, so equal edges still count as inside.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// The comparisons are strict because the right and bottom edges are exclusive: a rectangle that
// ends at 293 and one that starts at 293 touch but share no pixel.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST(Layout, NothingIsCutOffOrOverlapsAtTheFourCommonDensitiesInEitherDirection) {
    const auto& layout = FrmSelectControls();
    // Two directions times four densities make eight cases, flattened into one list so that the
    // checks below need a single loop.
    std::vector<std::pair<double, LayoutDirection>> cases;
    for (const auto direction : {LayoutDirection::LeftToRight, LayoutDirection::RightToLeft}) {
        for (const double twipsPerPixel : kDensities) {
            cases.emplace_back(twipsPerPixel, direction);
        }
    }
    for (const auto& [twipsPerPixel, direction] : cases) {
        SCOPED_TRACE("at " + std::to_string(twipsPerPixel) + " twips per pixel" +
                     (direction == LayoutDirection::RightToLeft ? ", right to left" : ""));
        // The client area takes no direction: mirroring moves the controls within it but leaves
        // its size alone.
        const PixelRect client = ClientPixels(twipsPerPixel, twipsPerPixel);
        for (const auto& control : layout) {
            SCOPED_TRACE(std::string(control.name));
            const PixelRect rect = ControlPixels(control, twipsPerPixel, twipsPerPixel,
                                                 PixelOrigin::Window, direction);
            EXPECT_GT(rect.width, 0);
            EXPECT_GT(rect.height, 0);
            EXPECT_TRUE(Inside(rect, client)) << rect << " in the client area " << client;
            // An empty container name means that the control lies directly in the client area,
            // which the check above has already covered.
            if (!control.container.empty()) {
                // The frame is asked for in window coordinates and in the same direction as the
                // control; otherwise the two rectangles couldn't be compared.
                const PixelRect frame =
                    ControlPixels(*FindControl(control.container), twipsPerPixel, twipsPerPixel,
                                  PixelOrigin::Window, direction);
                EXPECT_TRUE(Inside(rect, frame)) << rect << " in its frame " << frame;
            }
            // Controls side by side in one container never share a pixel.
            for (const auto& other : layout) {
                // A control is told from the others by its address, so both loops must go by
                // reference; a copy would be compared with itself and overlap. Controls in
                // different containers are left out because a frame does overlap the controls
                // inside it.
                if (&other != &control && other.container == control.container) {
                    EXPECT_FALSE(Overlap(rect, ControlPixels(other, twipsPerPixel, twipsPerPixel,
                                                             PixelOrigin::Window, direction)))
                        << other.name;
                }
            }
        }
    }
}

// Mirrored in twips within the container (the client area's 12072, the frame's 7992), then rounded
// as the designed rectangles are; widths, heights and tops stay.
TEST(Layout, RightToLeftRectanglesFlipWithinTheirContainerInTwips) {
    // The new left edge is the container's width less the old left edge and the control's width.
    // For cmdOK that is 12072 - 8280 - 1845 = 1947 twips, and 1947 / 15 = 129.8 gives 130.
    const std::vector<PixelsRow> rows = {
        // The frame's corner moves to 12072 - 120 - 7992 = 3960 twips: 264 pixels.
        {"Frame1", 15, {264, 8, 533, 377}, {264, 8, 533, 377}},
        {"imgPreview", 15, {11, 60, 242, 242}, {11, 60, 242, 242}},  // 168 / 15 = 11.2
        {"cmdOK", 15, {130, 352, 123, 33}, {130, 352, 123, 33}},     // 1947 / 15 = 129.8
        {"lstLeft", 15, {300, 40, 225, 327}, {564, 48, 225, 327}},
        {"lstRight", 15, {12, 40, 225, 327}, {276, 48, 225, 327}},
        {"cmdFromLeft", 15, {248, 164, 41, 25}, {512, 172, 41, 25}},
        {"cmdUp", 12, {305, 390, 36, 31}, {635, 400, 36, 31}},  // 3660 / 12, 3960 / 12
        // 840 / 9 = 93.33 gives 93, where flipping the rounded pixels (888 - 493 - 301) gives 94.
        {"lblRight", 9, {93, 33, 301, 28}, {533, 46, 301, 28}},
    };
    ExpectPixels(rows, LayoutDirection::RightToLeft);
}

// The two lists change sides, so the arrows between them have to turn round as well. A control
// whose caption CaptionIn starts to change needs a branch of its own here, or the last one fails.
TEST(Layout, OnlyTheArrowsOfTheAddAndRemoveButtonsChangeRightToLeft) {
    for (const auto& control : FrmSelectControls()) {
        SCOPED_TRACE(std::string(control.name));
        EXPECT_EQ(CaptionIn(control, LayoutDirection::LeftToRight), control.text);
        const std::string_view mirrored = CaptionIn(control, LayoutDirection::RightToLeft);
        if (control.name == "cmdFromLeft") {
            EXPECT_EQ(mirrored, "<") << "adds to the show order, now on the left";
        } else if (control.name == "cmdFromRight") {
            EXPECT_EQ(mirrored, ">") << "gives back to the available images, now on the right";
        } else {
            EXPECT_EQ(mirrored, control.text);
        }
    }
}

// The uneven pair, 15 across and 12 down, is the case that catches swapped axes or one value used
// for both: the width stays 805 as at 15, and the height is 492 as at 12.
TEST(Layout, TheClientAreaConvertsAtEachAxisOwnTwipsPerPixel) {
    EXPECT_EQ(ClientPixels(15, 15), (PixelRect{0, 0, 805, 394}));  // 804.8 and 393.6
    EXPECT_EQ(ClientPixels(12, 12), (PixelRect{0, 0, 1006, 492}));
    EXPECT_EQ(ClientPixels(15, 12), (PixelRect{0, 0, 805, 492}));
}

}  // namespace
}  // namespace splash
