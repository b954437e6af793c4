#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "app/Layout.h"
#include "support/BitmapWriter.h"
#include "tests/fakes/FakeScreen.h"
#include "win32/Win32Fonts.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Handles.h"
#include "win32/Win32ImageControl.h"
#include "win32/Win32Screen.h"
#include "win32/Win32Text.h"
#include "win32/Win32Window.h"

namespace splash::testing {
namespace {

TEST(Win32Screen, TwipsPerPixelComeFromTheScreensDpi) {
    Win32Screen screen;
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelX(), 1440.0 / Win32Screen::DpiX());
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelY(), 1440.0 / Win32Screen::DpiY());
    EXPECT_DOUBLE_EQ(screen.Width(), GetSystemMetrics(SM_CXSCREEN) * screen.TwipsPerPixelX());
    EXPECT_DOUBLE_EQ(screen.Height(), GetSystemMetrics(SM_CYSCREEN) * screen.TwipsPerPixelY());
}

TEST(Win32Fonts, HeightsRoundToTheNearestPixelAsMulDivDoes) {
    struct Row {
        double points;
        int dpi;
        int height;
    };
    // The last row is 12.5 pixels: a half goes away from zero, as MulDiv rounds it.
    const Row rows[] = {
        {10.2, 96, -14}, {9.6, 96, -13}, {7.8, 96, -10}, {10.2, 120, -17}, {9.6, 120, -16},
        {7.8, 120, -13}, {9.0, 96, -12}, {7.5, 96, -10}, {9.0, 100, -13},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.points) + " pt at " + std::to_string(row.dpi));
        EXPECT_EQ(FontHeight(row.points, row.dpi), row.height);
    }
}

class Win32ImageControlTest : public ::testing::Test {
protected:
    FakeScreen screen_;
    TestParent parent_;
    Win32ImageControl image_{screen_, parent_.Handle(), RECT{552, 60, 794, 302}};
    WindowsTempDir folder_;
};

TEST_F(Win32ImageControlTest, PlacesOnWholePixelsAndReadsThemBack) {
    EXPECT_DOUBLE_EQ(image_.Left(), 8280);
    EXPECT_DOUBLE_EQ(image_.Top(), 900);
    EXPECT_DOUBLE_EQ(image_.Width(), 3630);
    image_.SetLeft(100);    // 6.67 pixels
    image_.SetTop(22.5);    // 1.5 pixels: halves to even
    image_.SetWidth(3000);  // 200 pixels
    image_.SetHeight(-15);  // no negative size
    EXPECT_DOUBLE_EQ(image_.Left(), 105);
    EXPECT_DOUBLE_EQ(image_.Top(), 30);
    EXPECT_DOUBLE_EQ(image_.Width(), 3000);
    EXPECT_DOUBLE_EQ(image_.Height(), 0);
}

TEST_F(Win32ImageControlTest, LoadsBitmapsOfAnyNameAndEveryUsualKind) {
    struct Row {
        const char* name;
        BitmapShape shape;
    };
    BitmapShape grey = Bitmap(40, 20);
    grey.bitsPerPixel = 8;
    BitmapShape deep = Bitmap(40, 20);
    deep.bitsPerPixel = 32;
    const std::vector<Row> rows = {
        {"24 bits, bottom row first", Bitmap(40, 20)},
        {"24 bits, top row first", TopDownBitmap(40, 20)},
        {"256 greys", grey},
        {"32 bits", deep},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder_ / "SPLASH1.DAT";
        ASSERT_TRUE(WriteBytes(path, BitmapBytes(row.shape)));
        ASSERT_TRUE(image_.LoadPicture(path));
        BITMAP size{};
        ASSERT_TRUE(GetObjectW(image_.Picture(), sizeof(size), &size));
        EXPECT_EQ(size.bmWidth, 40);
        EXPECT_EQ(size.bmHeight, 20);
        // Painting stretches it over the whole control without complaint.
        RedrawWindow(image_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    image_.ClearPicture();
    EXPECT_EQ(image_.Picture(), nullptr);
    EXPECT_DOUBLE_EQ(image_.Left(), 8280) << "clearing keeps the place";
}

// The control's client area as it paints itself, one 0x00RRGGBB value per pixel, top row first.
std::vector<std::uint32_t> Painted(HWND control, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap canvas(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    HGDIOBJ old = SelectObject(dc.get(), canvas.get());
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> result(pixels, pixels + width * height);
    SelectObject(dc.get(), old);
    for (auto& pixel : result) {
        pixel &= 0xFFFFFF;
    }
    return result;
}

TEST_F(Win32ImageControlTest, PaintsThePictureStretchedOverItsWholeRectangleUpright) {
    const std::string path = folder_ / "SPLASH1.DAT";
    // 4 x 2: the top row red, the bottom row blue (the writer's default picture).
    ASSERT_TRUE(WriteBytes(path, BitmapBytes(Bitmap(4, 2))));
    image_.SetWidth(100 * 15);
    image_.SetHeight(60 * 15);
    ASSERT_TRUE(image_.LoadPicture(path));
    const std::vector<std::uint32_t> pixels = Painted(image_.Handle(), 100, 60);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 100 + x)]; };
    constexpr std::uint32_t kRed = 0xDC1E1E;
    constexpr std::uint32_t kBlue = 0x1E1EDC;
    auto redder = [](std::uint32_t pixel) { return (pixel >> 16) > (pixel & 0xFF); };
    for (const int x : {0, 50, 99}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(x, 0), kRed);
        EXPECT_EQ(at(x, 59), kBlue);
        // In between the smoothing blends; the top half stays red, the bottom half blue.
        EXPECT_TRUE(redder(at(x, 10)));
        EXPECT_FALSE(redder(at(x, 50)));
    }
}

TEST_F(Win32ImageControlTest, RefusesWhatItCannotLoadAndShowsNothing) {
    struct Row {
        const char* name;
        std::string bytes;  // empty: no file at all
    };
    // A bitmap whose file cannot hold the picture its header claims never reaches the control:
    // the preview refuses it first (Win32FrmSelectTest, and ShowPreview's own tests).
    const std::vector<Row> rows = {
        {"missing file", ""},
        {"not a bitmap", "GIF89a not a bitmap at all"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(WriteBytes(folder_ / "ok.DAT", BitmapBytes(Bitmap(4, 4))));
        ASSERT_TRUE(image_.LoadPicture(folder_ / "ok.DAT"));
        const std::string path = folder_ / "SPLASH.DAT";
        DeleteFileW(Widen(path).c_str());
        if (!row.bytes.empty()) {
            ASSERT_TRUE(WriteBytes(path, row.bytes));
        }
        EXPECT_FALSE(image_.LoadPicture(path));
        EXPECT_EQ(image_.Picture(), nullptr);
    }
}

class Win32WindowTest : public ::testing::Test {
protected:
    FakeScreen screen_;
    Win32FrmSelectDialog dialog_{screen_};
    Win32Window window_{dialog_.Handle(), screen_};
};

TEST_F(Win32WindowTest, MovesInTwipsAndReportsItsOuterSizeInTwips) {
    window_.Move(1500, 3000);
    RECT outer{};
    GetWindowRect(dialog_.Handle(), &outer);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 200);
    EXPECT_DOUBLE_EQ(window_.Width(), (outer.right - outer.left) * 15.0);
    EXPECT_DOUBLE_EQ(window_.Height(), (outer.bottom - outer.top) * 15.0);
    RECT client{};
    GetClientRect(dialog_.Handle(), &client);
    EXPECT_GT(window_.Height(), client.bottom * 15.0) << "the title bar counts";
}

TEST_F(Win32WindowTest, EndProgramDestroysTheWindowAndEndsTheMessageLoop) {
    EXPECT_FALSE(window_.Ended());
    window_.EndProgram();
    EXPECT_TRUE(window_.Ended());
    EXPECT_FALSE(IsWindow(dialog_.Handle()));
    MSG message{};
    bool quit = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        quit = quit || message.message == WM_QUIT;
    }
    EXPECT_TRUE(quit);
}

TEST_F(Win32WindowTest, FormControlsReachCaptionsAndTooltipsAsTheLayoutNamesThem) {
    Win32FormControls controls(dialog_);
    EXPECT_EQ(controls.Name(), "frmSelect");
    ASSERT_EQ(controls.ControlCount(), kFrmSelectControlCount);
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        EXPECT_EQ(controls.ControlName(i), layout[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(controls.Kind(i), layout[static_cast<std::size_t>(i)].kind);
        EXPECT_EQ(controls.ControlIndex(i), std::nullopt);
    }
    struct Row {
        const char* name;
        bool takesCaption;
    };
    const std::vector<Row> rows = {{"cmdOK", true},
                                   {"lblLeft", true},
                                   {"Frame1", true},
                                   {"lstLeft", false},
                                   {"imgPreview", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int position = -1;
        for (int i = 0; i < kFrmSelectControlCount; ++i) {
            position = layout[static_cast<std::size_t>(i)].name == row.name ? i : position;
        }
        EXPECT_EQ(controls.SetControlCaption(position,
                                             "\xC3\x9C"
                                             "bernehmen"),
                  row.takesCaption);
        EXPECT_FALSE(controls.SetControlText(position, "text"));
        EXPECT_TRUE(controls.SetControlToolTipText(position, "Tipp \xE2\x82\xAC"));
        EXPECT_EQ(dialog_.ToolTip(position), "Tipp \xE2\x82\xAC");
        EXPECT_TRUE(controls.SetControlToolTipText(position, ""));
        EXPECT_EQ(dialog_.ToolTip(position), "");
    }
    wchar_t caption[32] = {};
    GetWindowTextW(dialog_.Control("cmdOK"), caption, 32);
    EXPECT_STREQ(caption, L"\u00DCbernehmen");
    ASSERT_TRUE(controls.SetCaption("Auswahl"));
    GetWindowTextW(dialog_.Handle(), caption, 32);
    EXPECT_STREQ(caption, L"Auswahl");
    EXPECT_FALSE(controls.SetControlCaption(kFrmSelectControlCount, "x"));
    EXPECT_FALSE(controls.SetControlToolTipText(-1, "x"));
}

}  // namespace
}  // namespace splash::testing
