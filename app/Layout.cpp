/*
 * Holds the fixed design of the window, measured in twips, and answers questions about it: where a
 * control is, what it shows, and in which order Tab visits the controls. The table is constant,
 * and a control's position in it serves as its identity for the key handling as well. For a pixel
 * rectangle, ControlPixels first mirrors the design if the direction asks for it, then converts
 * it, then adds the corner of the container. Containers are referred to by name, so each such name
 * must be a row of the table.
 */
#include "app/Layout.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "base/Rounding.h"

namespace splash {
namespace {

constexpr FontDescription kArial102{"Arial", 10.2, kWeightRegular};
constexpr FontDescription kArial102Bold{"Arial", 10.2, kWeightBold};
constexpr FontDescription kArial96{"Arial", 9.6, kWeightRegular};
constexpr FontDescription kMsSansSerif78Bold{"MS Sans Serif", 7.8, kWeightBold};

constexpr WindowLayout kWindow{"frmSelect", "Mordavel", 12072, 5904, kArial102};

using K = ControlKind;
using R = ButtonRole;
using P = LayoutPicture;

// name, kind, container, left, top, width, height, text, tooltip, font, tab, role, picture
const std::array<ControlLayout, kFrmSelectControlCount> kControls = {{
    {"cmdReset", K::PushButton, "", 8280, 240, 1845, 495, "&Reset to Defaults", "", kArial96, 6,
     R::None, P::None},
    {"Frame1", K::Frame, "", 120, 120, 7992, 5652, "", "", kMsSansSerif78Bold, 9, R::None, P::None},
    {"cmdUp", K::PushButton, "Frame1", 3900, 4680, 432, 372, "", "Move the vantory up in the order",
     kArial102Bold, 3, R::None, P::ArrowUp},
    {"cmdDown", K::PushButton, "Frame1", 3900, 5100, 432, 372, "",
     "Move the text down in the order", kArial102Bold, 4, R::None, P::ArrowDown},
    {"cmdFromRight", K::PushButton, "Frame1", 3660, 2940, 612, 372, "<", "", kArial102Bold, 2,
     R::None, P::None},
    {"cmdFromLeft", K::PushButton, "Frame1", 3660, 2460, 612, 372, ">", "", kArial102Bold, 1,
     R::None, P::None},
    {"lstRight", K::ListBox, "Frame1", 4440, 600, 3372, 4908, "", "", std::nullopt, 5, R::None,
     P::None},
    {"lstLeft", K::ListBox, "Frame1", 120, 600, 3372, 4908, "", "", std::nullopt, 0, R::None,
     P::None},
    {"lblRight", K::Label, "Frame1", 4440, 300, 2712, 252, "Show images in this order:", "",
     std::nullopt, 11, R::None, P::None},
    {"lblLeft", K::Label, "Frame1", 120, 300, 2712, 252, "Available Images:", "", std::nullopt, 10,
     R::None, P::None},
    {"cmdCancel", K::PushButton, "", 8280, 4680, 1845, 495, "Cancel", "", kArial96, 7, R::Cancel,
     P::None},
    {"cmdOK", K::PushButton, "", 8280, 5280, 1845, 495, "OK", "", kArial96, 8, R::Default, P::None},
    {"imgPreview", K::Image, "", 8280, 900, 3624, 3624, "", "", std::nullopt, -1, R::None, P::None},
}};

}  // namespace

const WindowLayout& FrmSelectWindow() {
    return kWindow;
}

const std::array<ControlLayout, kFrmSelectControlCount>& FrmSelectControls() {
    return kControls;
}

std::optional<ControlLayout> FindControl(std::string_view name) {
    for (const auto& control : kControls) {
        if (control.name == name) {
            return control;
        }
    }
    return std::nullopt;
}

// Gives -1 for an unknown name; callers must test for that before using the result as an index.
int ControlPosition(std::string_view name) {
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        if (kControls[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

// A control without a font of its own, such as lstLeft, takes the window's font.
FontDescription ShownFont(const ControlLayout& control) {
    return control.font.value_or(kWindow.font);
}

// Mirrors a control within its own container, keeping its width. In Frame1, 7992 wide, lstLeft
// moves from 120 to 7992 - 120 - 3372 = 4500, while lstRight moves from 4440 to 180, so the two
// lists change sides.
ControlLayout ControlIn(const ControlLayout& control, LayoutDirection direction) {
    if (direction == LayoutDirection::LeftToRight) {
        return control;
    }
    int containerWidth = kWindow.clientWidth;
    if (!control.container.empty()) {
        // The container is read as designed, not mirrored; only its width is needed, and mirroring
        // leaves that alone.
        const auto container = FindControl(control.container);
        assert(container && "a control's container is in the layout");
        containerWidth = container->width;
    }
    ControlLayout mirrored = control;
    mirrored.left = containerWidth - control.left - control.width;
    return mirrored;
}

std::string_view CaptionIn(const ControlLayout& control, LayoutDirection direction) {
    struct Swapped {
        std::string_view name;
        std::string_view caption;
    };
    // Mirroring puts lstRight on the left, so the arrows of these two buttons must turn round to
    // keep pointing at the list the entry goes to. Other captions stay as they are in the table.
    static constexpr std::array<Swapped, 2> kRightToLeftCaptions = {{
        {"cmdFromLeft", "<"},
        {"cmdFromRight", ">"},
    }};
    if (direction == LayoutDirection::RightToLeft) {
        for (const Swapped& row : kRightToLeftCaptions) {
            if (row.name == control.name) {
                return row.caption;
            }
        }
    }
    return control.text;
}

PixelRect ControlPixels(const ControlLayout& designed, double twipsPerPixelX, double twipsPerPixelY,
                        PixelOrigin origin, LayoutDirection direction) {
    // Mirroring is done in twips, before any rounding to pixels.
    const ControlLayout control = ControlIn(designed, direction);
    PixelRect rect{TwipsToPixels(control.left, twipsPerPixelX),
                   TwipsToPixels(control.top, twipsPerPixelY),
                   TwipsToPixels(control.width, twipsPerPixelX),
                   TwipsToPixels(control.height, twipsPerPixelY)};
    // A control's place is relative to its container. At 15 twips per pixel cmdUp is at 260, 312
    // inside Frame1; the frame's corner 8, 8 makes that 268, 320 in the window. The call repeats
    // for the container's own container and ends at an empty name, so containers must not form a
    // loop.
    if (origin == PixelOrigin::Window && !control.container.empty()) {
        const auto container = FindControl(control.container);
        assert(container && "a control's container is in the layout");
        const PixelRect corner = ControlPixels(*container, twipsPerPixelX, twipsPerPixelY,
                                               PixelOrigin::Window, direction);
        rect.left += corner.left;
        rect.top += corner.top;
    }
    return rect;
}

PixelRect ClientPixels(double twipsPerPixelX, double twipsPerPixelY) {
    return PixelRect{0, 0, TwipsToPixels(kWindow.clientWidth, twipsPerPixelX),
                     TwipsToPixels(kWindow.clientHeight, twipsPerPixelY)};
}

int TwipsToPixels(int twips, double twipsPerPixel) {
    // The division keeps its fraction for the rounding: 372 twips at 15 per pixel is 24.8, which
    // becomes 25.
    return static_cast<int>(RoundHalfEven(static_cast<double>(twips) / twipsPerPixel));
}

int TwipsToPixelsClamped(double twips, double twipsPerPixel) {
    // When the result does not fit, the sign of `twips` picks the limit: -600000 at 15 per pixel
    // would be -40000 and becomes INT16_MIN. This relies on a positive `twipsPerPixel`.
    return RoundToInt16(twips / twipsPerPixel).value_or(twips < 0 ? INT16_MIN : INT16_MAX);
}

int WindowTwipsToPixels(std::int32_t twips, double twipsPerPixel) {
    // A result that does not fit becomes 0 here, not the nearest limit.
    return RoundToInt32(twips / twipsPerPixel).value_or(0);
}

// The tab index alone is not enough: the frame and the labels have one too, yet cannot take the
// focus.
bool TakesFocus(const ControlLayout& control) {
    return control.tabIndex >= 0 &&
           (control.kind == ControlKind::PushButton || control.kind == ControlKind::ListBox);
}

std::vector<int> TabOrder() {
    std::vector<int> order;
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        order.push_back(i);
    }
    auto key = [](int position) {
        const int tab = kControls[static_cast<std::size_t>(position)].tabIndex;
        // Controls without a tab index go last, in table order: imgPreview at position 12 gets the
        // control count plus 12, beyond the indexes in use. The result also holds controls that
        // cannot take the focus.
        return tab < 0 ? kFrmSelectControlCount + position : tab;
    };
    // The stable sort keeps table order between controls that share a tab index.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

// The first row with the role wins: Default finds cmdOK and Cancel finds cmdCancel. Gives -1 when
// no row has it.
int PositionWithRole(ButtonRole role) {
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        if (kControls[static_cast<std::size_t>(i)].role == role) {
            return i;
        }
    }
    return -1;
}

}  // namespace splash
