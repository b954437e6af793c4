#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "app/Pictures.h"
#include "tests/fakes/FakeScreen.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

RECT ClientRectOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The window at 15 twips per pixel, with every button's clicks counted by name.
class Win32FrmSelectDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog_ = std::make_unique<Win32FrmSelectDialog>(screen_);
        dialog_->OnButton([this](std::string_view name) { ++clicks_[std::string(name)]; });
        // Both lists hold entries, as they do once the window is loaded.
        for (Win32ListBox* list : {&dialog_->lstLeft(), &dialog_->lstRight()}) {
            list->AddItem(" SPLASH1.DAT");
            list->AddItem(" SPLASH2.DAT");
            list->SetListIndex(0);
        }
        PumpMessages();
    }

    // The name of the control that has the focus; empty for none of the table's.
    std::string FocusName() const {
        HWND focus = GetFocus();
        for (const auto& control : FrmSelectControls()) {
            if (focus && dialog_->Control(control.name) == focus) {
                return std::string(control.name);
            }
        }
        return {};
    }

    void Focus(const char* name) {
        SetFocus(dialog_->Control(name));
        PumpMessages();
    }

    // Presses a key at the control with the focus, through the window's own key handling.
    void Press(WPARAM key) { PressKey(GetFocus(), key, PreTranslate()); }
    void PressAlt(wchar_t letter) { PressAltKey(GetFocus(), letter, PreTranslate()); }

    std::function<bool(MSG&)> PreTranslate() {
        return [this](MSG& message) { return dialog_->PreTranslateMessage(message); };
    }

    FakeScreen screen_;
    std::unique_ptr<Win32FrmSelectDialog> dialog_;
    std::map<std::string, int> clicks_;
};

TEST_F(Win32FrmSelectDialogTest, EveryControlLandsOnItsDesignedPixels) {
    struct Row {
        const char* name;
        RECT pixels;  // left, top, right, bottom in the window's client area
    };
    // The frame's controls sit at the frame's corner (8, 8) plus their own place.
    const std::vector<Row> rows = {
        {"cmdReset", {552, 16, 675, 49}},       {"Frame1", {8, 8, 541, 385}},
        {"cmdUp", {268, 320, 297, 345}},        {"cmdDown", {268, 348, 297, 373}},
        {"cmdFromRight", {252, 204, 293, 229}}, {"cmdFromLeft", {252, 172, 293, 197}},
        {"lstRight", {304, 48, 529, 375}},      {"lstLeft", {16, 48, 241, 375}},
        {"lblRight", {304, 28, 485, 45}},       {"lblLeft", {16, 28, 197, 45}},
        {"cmdCancel", {552, 312, 675, 345}},    {"cmdOK", {552, 352, 675, 385}},
        {"imgPreview", {552, 60, 794, 302}},
    };
    ASSERT_EQ(rows.size(), FrmSelectControls().size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HWND control = dialog_->Control(row.name);
        ASSERT_NE(control, nullptr);
        const RECT shown = ClientRectOf(control);
        EXPECT_EQ(shown.left, row.pixels.left);
        EXPECT_EQ(shown.top, row.pixels.top);
        EXPECT_EQ(shown.right, row.pixels.right);
        EXPECT_EQ(shown.bottom, row.pixels.bottom);
        EXPECT_EQ(GetParent(control), dialog_->Handle());
    }
}

TEST_F(Win32FrmSelectDialogTest, IsAFixedSizeWindowWithCaptionIconAndCloseBoxOnly) {
    RECT client{};
    GetClientRect(dialog_->Handle(), &client);
    EXPECT_EQ(client.right, 805);
    EXPECT_EQ(client.bottom, 394);
    EXPECT_EQ(WindowText(dialog_->Handle()), "Mordavel");
    const LONG_PTR style = GetWindowLongPtrW(dialog_->Handle(), GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD));
    EXPECT_NE(GetClassLongPtrW(dialog_->Handle(), GCLP_HICON), 0) << "the program's icon";
    EXPECT_NE(GetClassLongPtrW(dialog_->Handle(), GCLP_HICONSM), 0) << "its small image";
}

TEST_F(Win32FrmSelectDialogTest, CaptionsAndTooltipsAreTheDesignedOnes) {
    struct Row {
        const char* name;
        const char* caption;
        const char* toolTip;
    };
    const std::vector<Row> rows = {
        {"cmdReset", "&Reset to Defaults", ""},
        {"cmdUp", "", "Move the vantory up in the order"},
        {"cmdDown", "", "Move the text down in the order"},
        {"cmdFromRight", "<", ""},
        {"cmdFromLeft", ">", ""},
        {"cmdCancel", "Cancel", ""},
        {"cmdOK", "OK", ""},
        {"lblLeft", "Available Images:", ""},
        {"lblRight", "Show images in this order:", ""},
        {"Frame1", "", ""},
        {"lstLeft", "", ""},
        {"imgPreview", "", ""},
    };
    const auto& layout = FrmSelectControls();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WindowText(dialog_->Control(row.name)), row.caption);
        for (int i = 0; i < kFrmSelectControlCount; ++i) {
            if (layout[static_cast<std::size_t>(i)].name == row.name) {
                EXPECT_EQ(dialog_->ToolTip(i), row.toolTip);
            }
        }
    }
}

TEST_F(Win32FrmSelectDialogTest, FontsAreTheDesignedOnesAtNinetySixDpi) {
    struct Row {
        const char* name;
        const wchar_t* face;
        LONG height;  // 10.2 points: 13.6 pixels, 9.6: 12.8, 7.8: 10.4
        LONG weight;
    };
    const std::vector<Row> rows = {
        {"cmdReset", L"Arial", -13, 400},    {"cmdOK", L"Arial", -13, 400},
        {"cmdCancel", L"Arial", -13, 400},   {"cmdUp", L"Arial", -14, 700},
        {"cmdFromLeft", L"Arial", -14, 700}, {"Frame1", L"MS Sans Serif", -10, 700},
        {"lstLeft", L"Arial", -14, 400},     {"lstRight", L"Arial", -14, 400},
        {"lblLeft", L"Arial", -14, 400},     {"lblRight", L"Arial", -14, 400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto font =
            reinterpret_cast<HFONT>(SendMessageW(dialog_->Control(row.name), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW shown{};
        ASSERT_TRUE(GetObjectW(font, sizeof(shown), &shown));
        EXPECT_STREQ(shown.lfFaceName, row.face);
        EXPECT_EQ(shown.lfHeight, row.height);
        EXPECT_EQ(shown.lfWeight, row.weight);
        EXPECT_FALSE(shown.lfItalic || shown.lfUnderline || shown.lfStrikeOut);
        EXPECT_EQ(shown.lfCharSet, ANSI_CHARSET);
    }
}

TEST_F(Win32FrmSelectDialogTest, ArrowButtonsShowTheArrowsPixelForPixel) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "cmdUp" : "cmdDown");
        HWND button = dialog_->Control(up ? "cmdUp" : "cmdDown");
        EXPECT_TRUE(GetWindowLongPtrW(button, GWL_STYLE) & BS_BITMAP);
        auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_NE(bitmap, nullptr);
        const RgbPicture& picture = up ? ArrowUpPicture() : ArrowDownPicture();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = picture.width;
        info.bmiHeader.biHeight = -picture.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width * picture.height));
        HDC screen = GetDC(nullptr);
        ASSERT_EQ(GetDIBits(screen, bitmap, 0, static_cast<UINT>(picture.height), pixels.data(),
                            &info, DIB_RGB_COLORS),
                  picture.height);
        ReleaseDC(nullptr, screen);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Rgb expected = picture.At(x, y);
                const std::uint32_t shown = pixels[static_cast<std::size_t>(y * picture.width + x)];
                ASSERT_EQ(shown & 0xFFFFFF,
                          static_cast<std::uint32_t>((expected.red << 16) | (expected.green << 8) |
                                                     expected.blue))
                    << "pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(Win32FrmSelectDialogTest, TabVisitsTheControlsInTheirOrderAndReturnsToLstLeft) {
    Focus("lstLeft");
    ASSERT_EQ(FocusName(), "lstLeft");
    const std::vector<std::string> expected = {"cmdFromLeft", "cmdFromRight", "cmdUp",
                                               "cmdDown",     "lstRight",     "cmdReset",
                                               "cmdCancel",   "cmdOK",        "lstLeft"};
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Press(VK_TAB);
        visited.push_back(FocusName());
    }
    EXPECT_EQ(visited, expected);
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(Win32FrmSelectDialogTest, EscapeClicksCancelWhereverTheFocusIs) {
    for (const char* name : {"lstLeft", "lstRight", "cmdReset", "cmdUp", "cmdOK", "cmdFromLeft"}) {
        SCOPED_TRACE(name);
        clicks_.clear();
        Focus(name);
        Press(VK_ESCAPE);
        EXPECT_EQ(clicks_, (std::map<std::string, int>{{"cmdCancel", 1}}));
    }
}

TEST_F(Win32FrmSelectDialogTest, EnterClicksTheFocusedButtonOrOKFromAList) {
    struct Row {
        const char* focus;
        const char* clicked;
    };
    const std::vector<Row> rows = {
        {"lstLeft", "cmdOK"},       {"lstRight", "cmdOK"},          {"cmdReset", "cmdReset"},
        {"cmdCancel", "cmdCancel"}, {"cmdFromLeft", "cmdFromLeft"}, {"cmdDown", "cmdDown"},
        {"cmdOK", "cmdOK"},         {"lstLeft", "cmdOK"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.focus);
        clicks_.clear();
        Focus(row.focus);
        ASSERT_EQ(FocusName(), row.focus);
        Press(VK_RETURN);
        EXPECT_EQ(clicks_, (std::map<std::string, int>{{row.clicked, 1}}));
    }
}

TEST_F(Win32FrmSelectDialogTest, SpaceClicksTheFocusedButton) {
    Focus("cmdFromRight");
    Press(VK_SPACE);
    EXPECT_EQ(clicks_, (std::map<std::string, int>{{"cmdFromRight", 1}}));
}

TEST_F(Win32FrmSelectDialogTest, TheAccessKeyFollowsTheCaption) {
    Focus("lstRight");
    PressAlt(L'r');
    EXPECT_EQ(clicks_, (std::map<std::string, int>{{"cmdReset", 1}}));

    Win32FormControls controls(*dialog_);
    ASSERT_TRUE(controls.SetControlCaption(0,
                                           "Zur\xC3\xBC"
                                           "ck&setzen"));  // cmdReset
    clicks_.clear();
    PressAlt(L'r');
    PressAlt(L's');
    EXPECT_EQ(clicks_, (std::map<std::string, int>{{"cmdReset", 1}}));

    // The dialog manager would take a plain letter typed on a button as an access key.
    clicks_.clear();
    Focus("cmdOK");
    Press('S');
    EXPECT_TRUE(clicks_.empty()) << "a letter without Alt clicks nothing";
}

TEST_F(Win32FrmSelectDialogTest, TheCloseBoxRunsTheCloseHandlerAndClicksNothing) {
    int closed = 0;
    dialog_->OnCloseBox([&] { ++closed; });
    SendMessageW(dialog_->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(clicks_.empty());
}

TEST(Win32FrmSelectDialogAtOtherResolutions, PositionsConvertAtTheScreensTwipsPerPixel) {
    FakeScreen screen;
    screen.twipsPerPixelX = 12;  // 120 dots per inch
    screen.twipsPerPixelY = 12;
    Win32FrmSelectDialog dialog(screen);
    RECT client{};
    GetClientRect(dialog.Handle(), &client);
    EXPECT_EQ(client.right, 1006);  // 12072 / 12
    EXPECT_EQ(client.bottom, 492);  // 5904 / 12
    auto font = reinterpret_cast<HFONT>(SendMessageW(dialog.Control("cmdOK"), WM_GETFONT, 0, 0));
    LOGFONTW shown{};
    ASSERT_TRUE(GetObjectW(font, sizeof(shown), &shown));
    EXPECT_EQ(shown.lfHeight, -16) << "9.6 points at 120 dpi";
    const RECT preview = ClientRectOf(dialog.Control("imgPreview"));
    EXPECT_EQ(preview.left, 690);
    EXPECT_EQ(preview.top, 75);
    EXPECT_EQ(preview.right - preview.left, 302);
}

}  // namespace
}  // namespace splash::testing
