/*
 * Checks the selection dialog at four screen densities, both when its window is made there and
 * when WM_DPICHANGED brings it there. SetUp builds the dialog over a fake screen and, for the
 * moved cases, replays three moves, which leave behind a count of density changes and the last
 * suggested rectangle. The parameterized tests then read back what Windows holds (rectangles,
 * styles, bitmaps, fonts) and compare it with what the layout and picture functions give for the
 * same density. The icon test at the end needs no dialog: it compares the program file's icon
 * resource with the icon drawn in code, pixel by pixel.
 */
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "app/Pictures.h"
#include "support/ControlTours.h"
#include "tests/fakes/FakeScreen.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Pictures.h"

namespace splash::testing {
namespace {

// How the window came to its screen's density: made there, or made at 96 dots per inch and moved
// by Windows over monitors of 144 and 120 to this one (WM_DPICHANGED each time).
enum class Arrival { MadeThere, Moved };

// One case of the suite. There are 1440 twips to the inch, so dots per inch are 1440 /
// twipsPerPixel: 15 is 96, 12 is 120, 10 is 144 and 7.5 is 192.
struct Density {
    double twipsPerPixel;
    Arrival arrival;
};

// The window on screens of 96, 120, 144 and 192 dots per inch, told through the Screen interface
// or by WM_DPICHANGED.
class Win32ScreenDensityTest : public ::testing::TestWithParam<Density> {
protected:
    // A moved window starts at 15 twips per pixel whatever the parameter says, and learns the
    // target density from the last message alone. For 7.5 twips the moves are 144, 120, 192; for
    // 12 they are 144, 120, 120, so the last one repeats the density the window already has.
    void SetUp() override {
        const bool moved = GetParam().arrival == Arrival::Moved;
        screen_.twipsPerPixelX = moved ? 15 : TwipsPerPixel();
        screen_.twipsPerPixelY = moved ? 15 : TwipsPerPixel();
        dialog_ = std::make_unique<Win32FrmSelectDialog>(screen_);
        // Registered before the moves, so that the counter sees each of them.
        dialog_->OnDensityChanged([this] { ++densityChanges_; });
        PumpMessages();
        if (moved) {
            for (const int dpi : {144, 120, static_cast<int>(1440.0 / TwipsPerPixel())}) {
                MoveTo(dpi);
            }
        }
    }

    double TwipsPerPixel() const { return GetParam().twipsPerPixel; }

    // Windows' message to a window that has moved to a monitor of `dpi`, with the rectangle it
    // suggests: the window's frame around the layout's client area at that density.
    void MoveTo(int dpi) {
        // At 144 dots per inch this asks for the client area at 1440 / 144 = 10 twips per pixel.
        // AdjustWindowRectEx then grows the rectangle outwards by the frame, so (40, 30) ends up
        // as the corner of the client area, not of the window.
        const PixelRect client = ClientPixels(1440.0 / dpi, 1440.0 / dpi);
        RECT suggested{40, 30, 40 + client.width, 30 + client.height};
        AdjustWindowRectEx(
            &suggested, static_cast<DWORD>(GetWindowLongPtrW(dialog_->Handle(), GWL_STYLE)), FALSE,
            static_cast<DWORD>(GetWindowLongPtrW(dialog_->Handle(), GWL_EXSTYLE)));
        // Sent, not posted: lParam points at a local rectangle, which must still exist when the
        // window handles the message. Both halves of wParam carry the density, one for each axis.
        SendMessageW(dialog_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        // Each move overwrites the one before, so the tests see the rectangle of the final move.
        suggested_ = suggested;
    }

    // A control's rectangle in the window's client area, as Windows placed it.
    RECT Placed(HWND control) const {
        RECT rect{};
        GetWindowRect(control, &rect);
        // The rectangle is passed as two points, its top left and bottom right corners, and both
        // go from screen to client coordinates.
        MapWindowPoints(HWND_DESKTOP, dialog_->Handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    FakeScreen screen_;
    std::unique_ptr<Win32FrmSelectDialog> dialog_;
    int densityChanges_ = 0;
    RECT suggested_{};
};

TEST_P(Win32ScreenDensityTest, AMovedWindowTakesTheRectangleWindowsSuggestsAndMeasuresThere) {
    // A window made at its density must not have announced a change; the rest of the test concerns
    // moves only.
    if (GetParam().arrival != Arrival::Moved) {
        EXPECT_EQ(densityChanges_, 0);
        return;
    }
    RECT shown{};
    GetWindowRect(dialog_->Handle(), &shown);
    EXPECT_EQ(shown.left, suggested_.left);
    EXPECT_EQ(shown.top, suggested_.top);
    EXPECT_EQ(shown.right, suggested_.right);
    EXPECT_EQ(shown.bottom, suggested_.bottom);
    // One call for each message, even where the density repeats, as in 144, 120, 120.
    EXPECT_EQ(densityChanges_, 3) << "the window's logic hears of every move";
    EXPECT_DOUBLE_EQ(dialog_->WindowScreen().TwipsPerPixelX(), TwipsPerPixel());
    EXPECT_DOUBLE_EQ(dialog_->WindowScreen().TwipsPerPixelY(), TwipsPerPixel());
    const PixelRect preview = ControlPixels(*FindControl("imgPreview"), TwipsPerPixel(),
                                            TwipsPerPixel(), PixelOrigin::Window);
    // The control reports its width in twips, so the layout's pixel width is multiplied back by
    // the twips per pixel.
    EXPECT_DOUBLE_EQ(dialog_->imgPreview().Width(), preview.width * TwipsPerPixel())
        << "the image control measures at the window's density";
}

TEST_P(Win32ScreenDensityTest, ListRowsAreAsTallAsOnAWindowMadeThere) {
    FakeScreen there;
    there.twipsPerPixelX = there.twipsPerPixelY = TwipsPerPixel();
    // A second dialog, made directly at the target density, is the reference, so no row height has
    // to be written down here.
    const Win32FrmSelectDialog made(there);
    for (const char* name : {"lstLeft", "lstRight"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SendMessageW(dialog_->Control(name), LB_GETITEMHEIGHT, 0, 0),
                  SendMessageW(made.Control(name), LB_GETITEMHEIGHT, 0, 0));
    }
}

TEST_P(Win32ScreenDensityTest, EveryControlLandsOnTheLayoutsPixels) {
    RECT client{};
    GetClientRect(dialog_->Handle(), &client);
    const PixelRect expected = ClientPixels(TwipsPerPixel(), TwipsPerPixel());
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    EXPECT_EQ(client.right, expected.width);
    EXPECT_EQ(client.bottom, expected.height);
    for (const auto& control : FrmSelectControls()) {
        SCOPED_TRACE(std::string(control.name));
        const PixelRect pixels =
            ControlPixels(control, TwipsPerPixel(), TwipsPerPixel(), PixelOrigin::Window);
        const RECT placed = Placed(dialog_->Control(control.name));
        EXPECT_EQ(placed.left, pixels.left);
        EXPECT_EQ(placed.top, pixels.top);
        EXPECT_EQ(placed.right - placed.left, pixels.width);
        EXPECT_EQ(placed.bottom - placed.top, pixels.height);
    }
}

TEST_P(Win32ScreenDensityTest, ListBoxesShowTheirWholeBorder) {
    for (const char* name : {"lstLeft", "lstRight"}) {
        SCOPED_TRACE(name);
        HWND list = dialog_->Control(name);
        // Not cut to whole rows: the list keeps the height the layout gives it, border and all.
        EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & LBS_NOINTEGRALHEIGHT);
        EXPECT_TRUE(GetWindowLongPtrW(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        const PixelRect pixels = ControlPixels(*FindControl(name), TwipsPerPixel(), TwipsPerPixel(),
                                               PixelOrigin::Window);
        const RECT placed = Placed(list);
        EXPECT_EQ(placed.bottom - placed.top, pixels.height);
        // The sunken edge on every side of the entries: the client area lies that far inside.
        RECT inner{};
        // These coordinates count from the list's own client corner; mapping them to the dialog
        // makes them comparable with `placed`.
        GetClientRect(list, &inner);
        MapWindowPoints(list, dialog_->Handle(), reinterpret_cast<POINT*>(&inner), 2);
        const int edgeX = GetSystemMetrics(SM_CXEDGE);
        const int edgeY = GetSystemMetrics(SM_CYEDGE);
        EXPECT_EQ(inner.left - placed.left, edgeX);
        EXPECT_EQ(inner.top - placed.top, edgeY);
        EXPECT_EQ(placed.bottom - inner.bottom, edgeY);
        // Only a lower bound on this side: a vertical scroll bar, when the list shows one, lies
        // between the entries and the right edge.
        EXPECT_GE(placed.right - inner.right, edgeX);
        // Which lies inside the window, and the window does not cut it.
        RECT client{};
        GetClientRect(dialog_->Handle(), &client);
        EXPECT_LE(placed.bottom, client.bottom);
        EXPECT_LE(placed.right, client.right);
    }
}

TEST_P(Win32ScreenDensityTest, ArrowButtonsShowTheArrowsDrawnForTheScreen) {
    for (const ControlLayout& row : PictureButtons()) {
        SCOPED_TRACE(row.name);
        const auto picture = PictureAt(row.picture, TwipsPerPixel(), TwipsPerPixel());
        ASSERT_TRUE(picture.has_value());
        HWND button = dialog_->Control(row.name);
        // The button's own bitmap, only borrowed here, so it is not deleted.
        auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_NE(bitmap, nullptr);
        BITMAP shown{};
        ASSERT_TRUE(GetObjectW(bitmap, sizeof(shown), &shown));
        EXPECT_EQ(shown.bmWidth, picture->width);
        EXPECT_EQ(shown.bmHeight, picture->height);

        const std::vector<std::uint32_t> pixels =
            BitmapPixels(bitmap, picture->width, picture->height);
        ASSERT_FALSE(pixels.empty()) << "every row read";
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                const Rgb expected = picture->At(x, y);
                // Rows run from the top and are packed without gaps: in a picture 16 wide, pixel
                // (3, 2) is element 2 * 16 + 3 = 35. A colour is red, green, blue from the high
                // end, so 0x12, 0x34, 0x56 compares as 0x123456, and the top byte has to be zero.
                ASSERT_EQ(pixels[static_cast<std::size_t>(y * picture->width + x)],
                          static_cast<std::uint32_t>((expected.red << 16) | (expected.green << 8) |
                                                     expected.blue))
                    << "pixel " << x << "," << y;
            }
        }
        // With room around it inside the button's edges.
        RECT inside{};
        GetClientRect(button, &inside);
        // Strictly less, so at least 5 pixels are left over across and down.
        EXPECT_LT(picture->width + 4, inside.right);
        EXPECT_LT(picture->height + 4, inside.bottom);
    }
}

TEST_P(Win32ScreenDensityTest, FontsAreSizedForTheScreen) {
    const double dpi = 1440.0 / TwipsPerPixel();
    for (const FontSample& row : kFontSamples) {
        SCOPED_TRACE(row.name);
        auto font =
            reinterpret_cast<HFONT>(SendMessageW(dialog_->Control(row.name), WM_GETFONT, 0, 0));
        LOGFONTW shown{};
        // A negative lfHeight gives the character height in pixels, hence the minus sign below.
        // For example, 8 points at 120 dots per inch are 8 * 120 / 72 = 13.33 pixels: a height of
        // -13 passes, -14 does not.
        ASSERT_TRUE(GetObjectW(font, sizeof(shown), &shown));
        // Within half a pixel of the size in points on this screen.
        EXPECT_NEAR(-shown.lfHeight, row.points * dpi / 72.0, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dpi, Win32ScreenDensityTest,
    ::testing::Values(Density{15.0, Arrival::MadeThere}, Density{12.0, Arrival::MadeThere},
                      Density{10.0, Arrival::MadeThere}, Density{7.5, Arrival::MadeThere},
                      Density{15.0, Arrival::Moved}, Density{12.0, Arrival::Moved},
                      Density{10.0, Arrival::Moved}, Density{7.5, Arrival::Moved}),
    [](const ::testing::TestParamInfo<Density>& info) {
        // Gives names such as 192MovedThere. The arrival has to be in the name, since each density
        // occurs twice and the names in a suite must be unique.
        return std::to_string(static_cast<int>(1440.0 / info.param.twipsPerPixel)) +
               (info.param.arrival == Arrival::Moved ? "MovedThere" : "MadeThere");
    });

// The sizes of the images in the program file's icon, from its resource directory.
std::set<int> IconResourceSizes() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(kProgramIconResource), RT_GROUP_ICON);
    if (!found) {
        return {};
    }
    // Resource memory belongs to the loaded module, so nothing is freed.
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    const DWORD length = SizeofResource(module, found);
    std::set<int> sizes;
    // A 6-byte header whose last word counts the entries, then 14 bytes per entry, the width
    // first (0 standing for 256).
    const int count = bytes[4] | (bytes[5] << 8);
    // The second condition stops before an entry that would run past the resource: entry 0 needs
    // 20 bytes, entry 1 needs 34. The set folds entries of the same size into one.
    for (int i = 0; i < count && 6u + 14u * (i + 1) <= length; ++i) {
        const int width = bytes[6 + 14 * i];
        sizes.insert(width == 0 ? 256 : width);
    }
    return sizes;
}

TEST(Win32ProgramIcon, TheProgramFileCarriesTheIconAtEverySizeADenserScreenAsksFor) {
    const std::vector<int>& offered = ProgramIconSizes();
    // Compared as sets, so order does not matter, but a size missing from either side fails.
    EXPECT_EQ(IconResourceSizes(), std::set<int>(offered.begin(), offered.end()));
    for (const int size : offered) {
        SCOPED_TRACE(size);
        // Not shared, so that Windows makes it anew at exactly this size.
        auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                  MAKEINTRESOURCEW(kProgramIconResource),
                                                  IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO parts{};
        ASSERT_TRUE(GetIconInfo(icon, &parts));
        const std::vector<std::uint32_t> colours = BitmapPixels(parts.hbmColor, size, size);
        const std::vector<std::uint32_t> mask = BitmapPixels(parts.hbmMask, size, size);
        // GetIconInfo hands over copies that the caller must delete. They go before the next
        // assertion, because a failing ASSERT leaves the test at once.
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
        DestroyIcon(icon);

        ASSERT_FALSE(colours.empty() || mask.empty()) << "every row read";
        const IconImage expected = ProgramIconAt(size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const auto at = static_cast<std::size_t>(y * size + x);
                const bool transparent = expected.TransparentAt(x, y);
                // In the mask a set pixel means transparent. The colour beneath such a pixel is
                // not compared.
                ASSERT_EQ(mask[at] != 0, transparent) << "mask " << x << "," << y;
                if (!transparent) {
                    const Rgb colour = StandardPalette()[expected.ColourAt(x, y)];
                    ASSERT_EQ(colours[at],
                              static_cast<std::uint32_t>((colour.red << 16) | (colour.green << 8) |
                                                         colour.blue))
                        << "pixel " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace splash::testing
