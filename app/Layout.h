#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/FormControls.h"

namespace splash {

// The window frmSelect as designed: one table row per control, read by every front end that
// builds the window. Positions and sizes are twips (1/1440 inch); a control's position is
// relative to its container's top-left corner (the client area, or the frame's outer corner).

// A font by face, size in points (fractions are meant: 10.2 is not 10) and weight (400 regular,
// 700 bold). Every font of the window has no italic, underline or strike-through and uses the
// ANSI character set.
struct FontDescription {
    std::string_view face;
    double points = 0;
    int weight = 400;
};

inline constexpr int kWeightRegular = 400;
inline constexpr int kWeightBold = 700;

// What a key does to a push button besides the focus: Enter clicks the default button unless
// another push button has the focus; Escape clicks the cancel button wherever the focus is.
// An access key is not a role: it is the letter after the "&" of the caption, so it follows
// the caption when language texts replace it.
enum class ButtonRole { None, Default, Cancel };

// The pictures a control can show; they are drawn in Pictures.h.
enum class LayoutPicture { None, ArrowUp, ArrowDown };

struct ControlLayout {
    std::string_view name;
    ControlKind kind = ControlKind::Other;
    // The containing control's name; empty for the window's client area.
    std::string_view container;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Caption of a push button, label or frame ("&" marks the access key); empty for none.
    std::string_view text;
    // Empty: no tooltip.
    std::string_view toolTip;
    // nullopt: the control shows the window's font.
    std::optional<FontDescription> font;
    // Position in the tab order from 0; -1 for a control without one. Labels and the frame have
    // a position but never take the focus.
    int tabIndex = -1;
    ButtonRole role = ButtonRole::None;
    LayoutPicture picture = LayoutPicture::None;
};

struct WindowLayout {
    std::string_view name;
    std::string_view caption;
    int clientWidth = 0;   // twips
    int clientHeight = 0;  // twips
    FontDescription font;
};

inline constexpr int kFrmSelectControlCount = 13;

// The window's own settings.
const WindowLayout& FrmSelectWindow();
// The thirteen controls, in the order in which the window holds them; a control's position in
// this table is its position for the language texts.
const std::array<ControlLayout, kFrmSelectControlCount>& FrmSelectControls();
// The control named `name`; nullopt when the table has none.
std::optional<ControlLayout> FindControl(std::string_view name);
// The position in the table of the control named `name`; -1 when the table has none.
int ControlPosition(std::string_view name);
// The font the control shows: its own, or the window's for a control without one (not its
// container's).
FontDescription ShownFont(const ControlLayout& control);

// Twips to whole pixels at `twipsPerPixel`, halves to even (552.5 gives 552). At 15 twips per
// pixel every value of the table lands on its designed pixel count.
int TwipsToPixels(int twips, double twipsPerPixel);
// The same rounding for a position or size set at run time, which may lie anywhere: a result
// outside the 16-bit range is clamped to its nearest end rather than wrapped.
int TwipsToPixelsClamped(double twips, double twipsPerPixel);
// The same rounding for the window's position on the screen, which the start-up code computes
// as a 32-bit value; a position with no pixel counterpart in that range puts the window at 0, so
// that it is never placed wrapped far off the screen.
int WindowTwipsToPixels(std::int32_t twips, double twipsPerPixel);

// A rectangle in whole pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// How the window reads. A window that reads right to left is the designed one mirrored: every
// control's rectangle flipped horizontally within its container, in twips, before the rounding.
enum class LayoutDirection { LeftToRight, RightToLeft };

// The control as a window of `direction` holds it: in a right-to-left window its left edge is
// its container's width (the client area's, or the frame's outer width) less its designed right
// edge. Everything else of the row stays.
ControlLayout ControlIn(const ControlLayout& control, LayoutDirection direction);

// The caption a control shows in a window of `direction` before any language text: the designed
// one, except that in a right-to-left window the add and remove buttons swap their arrows, so
// that each still points from the list an entry comes from to the list it goes to (there the
// available images lie on the right and the show order on the left).
std::string_view CaptionIn(const ControlLayout& control, LayoutDirection direction);

// What a control's pixel position is relative to: its container (a toolkit whose controls are
// children of their container), or the window's client area (one whose controls are all
// children of the window).
enum class PixelOrigin { Container, Window };

// The control's rectangle at the screen's twips per pixel. Each value of the table is rounded
// on its own (TwipsToPixels) and the rounded values are added as the table nests them: the
// container's corner, then the control within it. So a control lands on the same pixels
// whichever origin a toolkit uses, and its size never depends on its position.
PixelRect ControlPixels(const ControlLayout& control, double twipsPerPixelX, double twipsPerPixelY,
                        PixelOrigin origin,
                        LayoutDirection direction = LayoutDirection::LeftToRight);
// The window's client area at the screen's twips per pixel; left and top are 0.
PixelRect ClientPixels(double twipsPerPixelX, double twipsPerPixelY);

// Whether the control can hold the focus: a push button or list box with a tab position.
bool TakesFocus(const ControlLayout& control);
// Every position of the table in tab order; controls without a tab position come last, in table
// order.
std::vector<int> TabOrder();
// The position of the button with `role`; -1 when no control has it.
int PositionWithRole(ButtonRole role);

}  // namespace splash
