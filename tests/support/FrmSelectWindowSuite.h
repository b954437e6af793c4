#pragma once

// The window frmSelect as each front end builds it from the layout table: every control on its
// designed pixels with its designed caption, tooltip and font, the arrow pictures, the window's
// frame, the tab order, the keys (Enter, Escape, Space, the access key, the close box, the
// editing keys) and the language texts on the real window. One suite, run for every front end's
// window.
//
// To run it, give a driver type that builds the window and lets the suite look at it and play
// the user:
//
//     struct Driver {
//         // The window at the screen's twips per pixel, not shown; every push button's clicks
//         // are counted by the button's name.
//         explicit Driver(const Screen& screen);
//         ListBox& List(std::string_view name);          // lstLeft or lstRight
//         FormControls& Controls();                      // the window for the language texts
//         // What the window shows.
//         PixelRect Rect(std::string_view name) const;   // in the window's client area
//         PixelSize ClientSize() const;
//         WindowFrame Frame() const;
//         std::string WindowCaption() const;
//         std::string Caption(std::string_view name) const;  // empty: no caption
//         std::string ToolTip(std::string_view name) const;  // empty: no tooltip
//         DisplayedFont Font(std::string_view name) const;
//         ShownPicture ButtonPicture(std::string_view name) const;
//         // The control as it paints itself, at its own size.
//         ShownPicture Painted(std::string_view name) const;
//         // Loads the bitmap file `bytes` into imgPreview (ImageControl::LoadPicture).
//         bool ShowPicture(const std::string& bytes);
//         // The user.
//         void Show();                                   // shows the window and activates it
//         bool Visible() const;
//         void Focus(std::string_view name);
//         std::string FocusName() const;                 // empty: none of the table's controls
//         void PressTab(); void PressEnter(); void PressEscape(); void PressSpace();
//         void PressAlt(char letter);                    // Alt and a lower-case letter
//         void PressLetter(char letter);                 // a lower-case letter without Alt
//         void Wait(int milliseconds);                   // the window runs its events meanwhile
//         void CloseBox();                               // the user closes the window
//         void OnCloseBox(std::function<void()> handler);
//         std::map<std::string, int> Clicks() const;     // only the buttons that were clicked
//         void ClearClicks();
//         // `key` with exactly `modifiers` at the control that has the focus; `keypad`: the
//         // keypad's key of that name.
//         void Press(Key key, KeyModifiers modifiers, bool keypad);
//         // The window edits a show order as its program has it edit: the buttons, the editing
//         // keys, the drags and the text typed into a list go to `form` from now on.
//         void Edit(FrmSelect& form);
//         ImageControl& Preview();                       // imgPreview, for the window's logic
//         // Capability: how a font's size is kept, as the toolkit is given it.
//         static constexpr FontSize kFontSize = FontSize::Points;
//     };
//
// then instantiate: INSTANTIATE_TYPED_TEST_SUITE_P(Name, FrmSelectWindow, Driver);

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/FrmSelect.h"
#include "app/Keys.h"
#include "app/Layout.h"
#include "app/LayoutFormControls.h"
#include "app/Pictures.h"
#include "lang/LanguageFixture.h"
#include "platform/FormControls.h"
#include "platform/ListBox.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "support/BitmapWriter.h"
#include "support/ListBoxContents.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeScreen.h"
#include "tests/fakes/FakeWindow.h"

namespace splash {

// The layout's pixel rectangles (PixelRect, app/Layout.h) as a failed comparison shows them.
inline void PrintTo(const PixelRect& rect, std::ostream* os) {
    *os << "{" << rect.left << ", " << rect.top << ", " << rect.width << " x " << rect.height
        << "}";
}

}  // namespace splash

namespace splash::testing {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

inline void PrintTo(const PixelSize& size, std::ostream* os) {
    *os << size.width << " x " << size.height;
}

// The window's frame as the window manager is asked for it.
struct WindowFrame {
    bool topLevel = false;
    bool titleBar = false;
    bool closeBox = false;
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool resizable = false;
    bool icon32 = false;  // the program's icon, 32 x 32 pixels
    bool icon16 = false;  // and its small image
};

// How a toolkit keeps a font's size: in points, as designed (Qt; the screen turns them into
// pixels when it draws), or in whole pixels at the screen's dots per inch (Win32, rounded as
// MulDiv does).
enum class FontSize { Points, Pixels };

// A control's font as the toolkit was given it.
struct DisplayedFont {
    std::string face;  // the face asked for first
    double points = 0;
    int pixelHeight = 0;  // negative: the character height, as LOGFONT has it
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// A push button's picture: 0xRRGGBB per pixel, top row first.
struct ShownPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Each control's pixels in the window's client area at 15 twips per pixel, as designed and
// mirrored right to left. The frame's controls sit at the frame's corner plus their own place.
struct ControlPixelsBothWays {
    const char* name;
    PixelRect leftToRight;
    PixelRect rightToLeft;
};
inline const ControlPixelsBothWays kControlPixels[] = {
    {"cmdReset", {552, 16, 123, 33}, {130, 16, 123, 33}},
    {"Frame1", {8, 8, 533, 377}, {264, 8, 533, 377}},
    {"cmdUp", {268, 320, 29, 25}, {508, 320, 29, 25}},
    {"cmdDown", {268, 348, 29, 25}, {508, 348, 29, 25}},
    {"cmdFromRight", {252, 204, 41, 25}, {512, 204, 41, 25}},
    {"cmdFromLeft", {252, 172, 41, 25}, {512, 172, 41, 25}},
    {"lstRight", {304, 48, 225, 327}, {276, 48, 225, 327}},
    {"lstLeft", {16, 48, 225, 327}, {564, 48, 225, 327}},
    {"lblRight", {304, 28, 181, 17}, {320, 28, 181, 17}},
    {"lblLeft", {16, 28, 181, 17}, {608, 28, 181, 17}},
    {"cmdCancel", {552, 312, 123, 33}, {130, 312, 123, 33}},
    {"cmdOK", {552, 352, 123, 33}, {130, 352, 123, 33}},
    {"imgPreview", {552, 60, 242, 242}, {11, 60, 242, 242}},
};

// Where Tab takes the focus from lstLeft, in the designed tab order, until it is back.
inline const std::vector<std::string> kTabRoundFromLstLeft = {
    "cmdFromLeft", "cmdFromRight", "cmdUp", "cmdDown", "lstRight",
    "cmdReset",    "cmdCancel",    "cmdOK", "lstLeft"};

template <typename Driver>
class FrmSelectWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Both lists hold entries, as they do once the window is loaded.
        for (const char* name : {"lstLeft", "lstRight"}) {
            ListBox& list = driver_->List(name);
            list.AddItems({{" SPLASH1.DAT", 1}, {" SPLASH2.DAT", 2}});
            list.SetListIndex(0);
        }
    }

    Driver& Window() { return *driver_; }
    using Clicks = std::map<std::string, int>;

    // Checks that every control sits on its pixels for the window's direction.
    void ExpectEveryControlOnItsPixels(LayoutDirection direction) {
        ASSERT_EQ(std::size(kControlPixels), FrmSelectControls().size());
        for (const auto& row : kControlPixels) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(Window().Rect(row.name), direction == LayoutDirection::LeftToRight
                                                   ? row.leftToRight
                                                   : row.rightToLeft);
        }
    }

    // Presses Tab once for each stop of kTabRoundFromLstLeft and gives where the focus went.
    std::vector<std::string> TabRoundFromLstLeft() {
        std::vector<std::string> visited;
        for (std::size_t i = 0; i < std::size(kTabRoundFromLstLeft); ++i) {
            Window().PressTab();
            visited.push_back(Window().FocusName());
        }
        return visited;
    }

    // The language texts of `plain` (Windows-1252) applied to the window.
    void ApplyLanguage(const std::string& plain) {
        lang_.LoadPlain(plain);
        ASSERT_GT(lang_.language.LangCount(), 0);
        lang_.language.ApplyLanguage(driver_->Controls());
    }

    // Starts the window's logic on the window over three images held in memory (SPLASH1.DAT to
    // SPLASH3.DAT, in the show order 1, 2, 3), has the window edit with it, and shows it.
    FrmSelect& EditThreeImages() {
        for (const char* name : {"lstLeft", "lstRight"}) {
            driver_->List(name).Clear();
        }
        files_.AddImages({"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"}, BitmapBytes(Bitmap(4, 3)));
        form_ = std::make_unique<FrmSelect>(FrmSelectPlatform{
            driver_->List("lstLeft"), driver_->List("lstRight"), driver_->Preview(), screen_,
            program_, driver_->Controls(), files_, profile_, qpro_});
        form_->Load();
        driver_->Edit(*form_);
        driver_->Show();
        return *form_;
    }

    // lstRight's images without the placeholder entry, which must still be last.
    std::vector<std::int32_t> Order() {
        const ListBox& right = driver_->List("lstRight");
        std::vector<std::int32_t> order = ListData(right);
        if (order.empty()) {
            ADD_FAILURE() << "lstRight lost its placeholder entry";
            return order;
        }
        EXPECT_EQ(order.back(), 0);
        EXPECT_EQ(right.List(right.ListCount() - 1), "");
        order.pop_back();
        return order;
    }

    FakeScreen screen_;  // 15 twips per pixel: 96 dots per inch
    // The window's logic and what it needs besides the window (EditThreeImages). Made before the
    // driver, so that the window, and the input that calls into the logic, go first.
    FakeFileSystem files_;
    FakeWindow program_;
    IniProfile profile_{files_};
    QPro qpro_{files_};
    std::unique_ptr<FrmSelect> form_;
    std::unique_ptr<Driver> driver_ = std::make_unique<Driver>(screen_);
    LanguageFixture lang_;
};

TYPED_TEST_SUITE_P(FrmSelectWindow);

TYPED_TEST_P(FrmSelectWindow, EveryControlLandsOnItsDesignedPixels) {
    this->ExpectEveryControlOnItsPixels(LayoutDirection::LeftToRight);
}

// Mirrored as the core gives it: each rectangle flipped within its container (the frame's controls
// within the frame, which itself moves to the right), sizes and tops kept, the arrows of the add
// and remove buttons swapped. The preview's picture is not mirrored with the window: its left
// half stays on the left. Tab order is the designed one.
TYPED_TEST_P(FrmSelectWindow, ARightToLeftWindowIsTheDesignedOneMirrored) {
    ASSERT_TRUE(ShowRightToLeft(this->Window().Controls()));
    this->ExpectEveryControlOnItsPixels(LayoutDirection::RightToLeft);
    EXPECT_EQ(this->Window().ClientSize(), (PixelSize{805, 394}));
    EXPECT_EQ(this->Window().Caption("cmdFromLeft"), "<");
    EXPECT_EQ(this->Window().Caption("cmdFromRight"), ">");
    EXPECT_EQ(this->Window().Caption("cmdReset"), "&Reset to Defaults");

    BitmapShape halves = Bitmap(8, 8);
    halves.pixel = [](std::int32_t x, std::int32_t) {
        return x < 4 ? bmp::Rgb{255, 0, 0} : bmp::Rgb{0, 0, 255};
    };
    ASSERT_TRUE(this->Window().ShowPicture(BitmapBytes(halves)));
    const ShownPicture preview = this->Window().Painted("imgPreview");
    ASSERT_EQ(preview.width, 242);
    ASSERT_EQ(preview.height, 242);
    for (const int y : {0, 121, 241}) {
        EXPECT_EQ(preview.At(2, y), 0xFF0000u) << "left edge, row " << y;
        EXPECT_EQ(preview.At(239, y), 0x0000FFu) << "right edge, row " << y;
    }

    this->Window().Show();
    this->Window().Focus("lstLeft");
    EXPECT_EQ(this->TabRoundFromLstLeft(), kTabRoundFromLstLeft);
}

TYPED_TEST_P(FrmSelectWindow, IsAFixedSizeWindowWithTitleIconAndCloseBoxOnly) {
    EXPECT_EQ(this->Window().ClientSize(), (PixelSize{805, 394}));
    EXPECT_EQ(this->Window().WindowCaption(), "Mordavel");
    const WindowFrame frame = this->Window().Frame();
    EXPECT_TRUE(frame.topLevel);
    EXPECT_TRUE(frame.titleBar);
    EXPECT_TRUE(frame.closeBox);
    EXPECT_FALSE(frame.minimizeBox);
    EXPECT_FALSE(frame.maximizeBox);
    EXPECT_FALSE(frame.resizable);
    EXPECT_TRUE(frame.icon32) << "the program's icon";
    EXPECT_TRUE(frame.icon16) << "its small image";
}

TYPED_TEST_P(FrmSelectWindow, CaptionsAndTooltipsAreTheDesignedOnes) {
    struct Row {
        const char* name;
        const char* caption;
        const char* toolTip;
    };
    const std::vector<Row> rows = {
        {"cmdReset", "&Reset to Defaults", ""},
        {"Frame1", "", ""},
        {"cmdUp", "", "Move the vantory up in the order"},
        {"cmdDown", "", "Move the text down in the order"},
        {"cmdFromRight", "<", ""},
        {"cmdFromLeft", ">", ""},
        {"lstRight", "", ""},
        {"lstLeft", "", ""},
        {"lblRight", "Show images in this order:", ""},
        {"lblLeft", "Available Images:", ""},
        {"cmdCancel", "Cancel", ""},
        {"cmdOK", "OK", ""},
        {"imgPreview", "", ""},
    };
    ASSERT_EQ(rows.size(), FrmSelectControls().size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(this->Window().Caption(row.name), row.caption);
        EXPECT_EQ(this->Window().ToolTip(row.name), row.toolTip);
    }
}

TYPED_TEST_P(FrmSelectWindow, FontsAreTheDesignedOnes) {
    struct Row {
        const char* name;
        const char* face;
        double points;
        int pixelHeight;  // at 96 dots per inch: 10.2 points are 13.6 pixels, 9.6 12.8, 7.8 10.4
        int weight;
    };
    const std::vector<Row> rows = {
        {"cmdReset", "Arial", 9.6, -13, 400},     {"cmdOK", "Arial", 9.6, -13, 400},
        {"cmdCancel", "Arial", 9.6, -13, 400},    {"cmdUp", "Arial", 10.2, -14, 700},
        {"cmdFromLeft", "Arial", 10.2, -14, 700}, {"Frame1", "MS Sans Serif", 7.8, -10, 700},
        {"lstLeft", "Arial", 10.2, -14, 400},     {"lstRight", "Arial", 10.2, -14, 400},
        {"lblLeft", "Arial", 10.2, -14, 400},     {"lblRight", "Arial", 10.2, -14, 400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DisplayedFont font = this->Window().Font(row.name);
        EXPECT_EQ(font.face, row.face);
        if constexpr (TypeParam::kFontSize == FontSize::Points) {
            EXPECT_DOUBLE_EQ(font.points, row.points);
        } else {
            EXPECT_EQ(font.pixelHeight, row.pixelHeight);
        }
        EXPECT_EQ(font.weight, row.weight);
        EXPECT_FALSE(font.italic || font.underline || font.strikeOut);
    }
}

// The triangle as described: row r of the up arrow holds 2 (r + 1) black pixels in the middle;
// the down arrow is its mirror image. Everything else is drawn grey 192, 192, 192.
inline bool ArrowPixelIsBlack(bool up, int x, int y) {
    const int row = up ? y : 7 - y;
    return x >= 7 - row && x <= 8 + row;
}

TYPED_TEST_P(FrmSelectWindow, ArrowButtonsShowTheArrowsPixelForPixel) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "cmdUp" : "cmdDown");
        const ShownPicture shown = this->Window().ButtonPicture(up ? "cmdUp" : "cmdDown");
        const RgbPicture& designed = up ? ArrowUpPicture() : ArrowDownPicture();
        ASSERT_EQ(shown.width, 16);
        ASSERT_EQ(shown.height, 8);
        ASSERT_EQ(shown.pixels.size(), 16u * 8u);
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const std::uint32_t expected = ArrowPixelIsBlack(up, x, y) ? 0x000000 : 0xC0C0C0;
                ASSERT_EQ(shown.At(x, y), expected) << "pixel " << x << "," << y;
                const Rgb drawn = designed.At(x, y);
                ASSERT_EQ(shown.At(x, y), static_cast<std::uint32_t>(
                                              (drawn.red << 16) | (drawn.green << 8) | drawn.blue))
                    << "pixel " << x << "," << y << " as the core draws it";
            }
        }
    }
}

TYPED_TEST_P(FrmSelectWindow, PositionsAndFontsConvertAtTheScreensTwipsPerPixel) {
    FakeScreen screen;
    screen.twipsPerPixelX = 12;  // 120 dots per inch
    screen.twipsPerPixelY = 12;
    const TypeParam window(screen);
    EXPECT_EQ(window.ClientSize(), (PixelSize{1006, 492}));  // 12072 / 12, 5904 / 12
    EXPECT_EQ(window.Rect("imgPreview"), (PixelRect{690, 75, 302, 302}));
    if constexpr (TypeParam::kFontSize == FontSize::Points) {
        EXPECT_DOUBLE_EQ(window.Font("cmdOK").points, 9.6);
    } else {
        EXPECT_EQ(window.Font("cmdOK").pixelHeight, -16) << "9.6 points at 120 dpi";
    }
}

TYPED_TEST_P(FrmSelectWindow, TabVisitsTheControlsInTheirOrderAndReturnsToLstLeft) {
    this->Window().Show();
    EXPECT_EQ(this->Window().FocusName(), "lstLeft") << "the focus starts on lstLeft";
    this->Window().Focus("lstLeft");
    ASSERT_EQ(this->Window().FocusName(), "lstLeft");
    EXPECT_EQ(this->TabRoundFromLstLeft(), kTabRoundFromLstLeft);
    EXPECT_TRUE(this->Window().Clicks().empty());
}

TYPED_TEST_P(FrmSelectWindow, EscapeClicksCancelWhereverTheFocusIs) {
    this->Window().Show();
    for (const char* name : {"lstLeft", "lstRight", "cmdReset", "cmdUp", "cmdOK", "cmdFromLeft"}) {
        SCOPED_TRACE(name);
        this->Window().ClearClicks();
        this->Window().Focus(name);
        this->Window().PressEscape();
        EXPECT_EQ(this->Window().Clicks(), (typename TestFixture::Clicks{{"cmdCancel", 1}}));
        EXPECT_TRUE(this->Window().Visible()) << "the click decides; the key closes nothing";
    }
}

TYPED_TEST_P(FrmSelectWindow, EnterClicksTheFocusedButtonOrOKFromAList) {
    this->Window().Show();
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
        this->Window().ClearClicks();
        this->Window().Focus(row.focus);
        ASSERT_EQ(this->Window().FocusName(), row.focus);
        this->Window().PressEnter();
        EXPECT_EQ(this->Window().Clicks(), (typename TestFixture::Clicks{{row.clicked, 1}}));
    }
}

TYPED_TEST_P(FrmSelectWindow, SpaceClicksTheFocusedButton) {
    this->Window().Show();
    this->Window().Focus("cmdFromRight");
    this->Window().PressSpace();
    EXPECT_EQ(this->Window().Clicks(), (typename TestFixture::Clicks{{"cmdFromRight", 1}}));
}

TYPED_TEST_P(FrmSelectWindow, TheAccessKeyFollowsTheCaption) {
    this->Window().Show();
    this->Window().Focus("lstRight");
    this->Window().PressAlt('r');
    EXPECT_EQ(this->Window().Clicks(), (typename TestFixture::Clicks{{"cmdReset", 1}}));

    ASSERT_TRUE(this->Window().Controls().SetControlCaption(0,
                                                            "Zur\xC3\xBC"
                                                            "ck&setzen"));  // cmdReset
    this->Window().ClearClicks();
    this->Window().PressAlt('r');
    this->Window().PressAlt('s');
    // The window clicks at once, as for Enter and Escape; a button's own mnemonic would click
    // only after a delay, and must not click as well.
    EXPECT_EQ(this->Window().Clicks(), (typename TestFixture::Clicks{{"cmdReset", 1}}));
    this->Window().Wait(300);
    EXPECT_EQ(this->Window().Clicks(), (typename TestFixture::Clicks{{"cmdReset", 1}}));

    // A toolkit's dialog handling may take a plain letter typed on a button as an access key.
    this->Window().ClearClicks();
    this->Window().Focus("cmdOK");
    this->Window().PressLetter('s');
    EXPECT_TRUE(this->Window().Clicks().empty()) << "a letter without Alt clicks nothing";
}

// Each editing key in its list does what its button does, with exactly its modifiers; the rows
// from "Delete on the placeholder" on edit nothing: the key is in the other list, on the
// placeholder entry, where its button would do nothing, or no editing key. No key of them ends
// the program.
TYPED_TEST_P(FrmSelectWindow, EditingKeysInTheListsWorkAsTheirButtons) {
    constexpr KeyModifiers kNone = kNoModifier;
    constexpr KeyModifiers kShift{false, true, false};
    struct Row {
        const char* name;
        const char* list;
        int selected;  // in that list
        Key key;
        KeyModifiers modifiers;
        std::vector<std::int32_t> order;
        int rightSelected;
        bool keypad = false;
    };
    // From the order 1, 2, 3 with its entry 1 selected.
    const std::vector<Row> rows = {
        {"Insert adds", "lstLeft", 2, Key::Insert, kNone, {1, 3, 2, 3}, 1},
        {"Ctrl+Right adds", "lstLeft", 1, Key::Right, kCtrl, {1, 2, 2, 3}, 1},
        {"Delete removes", "lstRight", 1, Key::Delete, kNone, {1, 3}, 1},
        {"keypad Delete removes", "lstRight", 2, Key::Delete, kNone, {1, 2}, 2, true},
        {"Ctrl+Left removes", "lstRight", 0, Key::Left, kCtrl, {2, 3}, 0},
        {"Ctrl+Up moves up", "lstRight", 1, Key::Up, kCtrl, {2, 1, 3}, 0},
        {"Alt+Up moves up", "lstRight", 2, Key::Up, kAlt, {1, 3, 2}, 1},
        {"Ctrl+Down moves down", "lstRight", 0, Key::Down, kCtrl, {2, 1, 3}, 1},
        {"Alt+Down moves down", "lstRight", 1, Key::Down, kAlt, {1, 3, 2}, 2},
        {"Delete on the placeholder", "lstRight", 3, Key::Delete, kNone, {1, 2, 3}, 3},
        {"Ctrl+Up on the placeholder", "lstRight", 3, Key::Up, kCtrl, {1, 2, 3}, 3},
        {"Ctrl+Down on the placeholder", "lstRight", 3, Key::Down, kCtrl, {1, 2, 3}, 3},
        {"Alt+Down above the placeholder", "lstRight", 2, Key::Down, kAlt, {1, 2, 3}, 2},
        {"Ctrl+Up on the top entry", "lstRight", 0, Key::Up, kCtrl, {1, 2, 3}, 0},
        {"Alt+Up on the top entry", "lstRight", 0, Key::Up, kAlt, {1, 2, 3}, 0},
        {"Shift+Delete, no editing key", "lstRight", 1, Key::Delete, kShift, {1, 2, 3}, 1},
        {"Delete in lstLeft", "lstLeft", 0, Key::Delete, kNone, {1, 2, 3}, 1},
        {"Insert in lstRight", "lstRight", 1, Key::Insert, kNone, {1, 2, 3}, 1},
    };
    FrmSelect& form = this->EditThreeImages();
    ASSERT_EQ(this->Order(), (std::vector<std::int32_t>{1, 2, 3}));
    ListBox& right = this->Window().List("lstRight");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form.cmdReset_Click();
        right.SetListIndex(1);
        this->Window().List(row.list).SetListIndex(row.selected);
        this->Window().Focus(row.list);
        this->Window().Press(row.key, row.modifiers, row.keypad);
        EXPECT_EQ(this->Order(), row.order);
        EXPECT_EQ(right.ListIndex(), row.rightSelected);
        EXPECT_FALSE(this->program_.Ended());
    }
}

TYPED_TEST_P(FrmSelectWindow, TheCloseBoxRunsTheCloseHandlerAndClicksNothing) {
    this->Window().Show();
    int closed = 0;
    this->Window().OnCloseBox([&] { ++closed; });
    this->Window().CloseBox();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(this->Window().Clicks().empty());
}

TYPED_TEST_P(FrmSelectWindow, LanguageTextsSetTheCaptionTextsTheFrameTitleAndTooltips) {
    this->ApplyLanguage(
        "frmSelect,frmSelect,Mordavel \x97 \xE9"
        "crans d\x92"
        "accueil\r\n"
        "frmSelect,cmdOK,Valider\r\n"
        "frmSelect,cmdOK.ToolTipText,Enregistrer et fermer\r\n"
        "frmSelect,cmdReset,&R\xE9initialiser\r\n"
        "frmSelect,lblLeft,Images disponibles :\r\n"
        "frmSelect,Frame1,Ordre\r\n"
        "frmSelect,cmdUp.ToolTipText,Avancer\r\n");

    EXPECT_EQ(this->Window().WindowCaption(),
              "Mordavel \xE2\x80\x94 \xC3\xA9"
              "crans d\xE2\x80\x99"
              "accueil");
    EXPECT_EQ(this->Window().Caption("cmdOK"), "Valider");
    EXPECT_EQ(this->Window().ToolTip("cmdOK"), "Enregistrer et fermer");
    EXPECT_EQ(this->Window().Caption("cmdReset"), "&R\xC3\xA9initialiser");
    EXPECT_EQ(this->Window().ToolTip("cmdReset"), "");
    EXPECT_EQ(this->Window().Caption("lblLeft"), "Images disponibles :");
    EXPECT_EQ(this->Window().Caption("Frame1"), "Ordre");
    EXPECT_EQ(this->Window().ToolTip("cmdUp"), "Avancer");
    EXPECT_EQ(this->Window().Caption("cmdUp"), "");
    EXPECT_EQ(this->Window().ToolTip("cmdDown"), "Move the text down in the order")
        << "a control the file does not name keeps its layout texts";
}

TYPED_TEST_P(FrmSelectWindow, LanguageTextsNamingTheListsOrThePreviewChangeNothing) {
    this->ApplyLanguage(
        "frmSelect,lstLeft,Liste\r\n"
        "frmSelect,lstLeft.ToolTipText,Liste\r\n"
        "frmSelect,imgPreview,Aper\xE7u\r\n"
        "frmSelect,imgPreview.ToolTipText,Aper\xE7u\r\n");
    EXPECT_EQ(this->Window().ToolTip("lstLeft"), "");
    EXPECT_EQ(this->Window().ToolTip("imgPreview"), "");
    EXPECT_EQ(ListTexts(this->Window().List("lstLeft")),
              (std::vector<std::string>{" SPLASH1.DAT", " SPLASH2.DAT"}));
    EXPECT_EQ(this->Window().WindowCaption(), "Mordavel");
}

REGISTER_TYPED_TEST_SUITE_P(FrmSelectWindow, EveryControlLandsOnItsDesignedPixels,
                            ARightToLeftWindowIsTheDesignedOneMirrored,
                            IsAFixedSizeWindowWithTitleIconAndCloseBoxOnly,
                            CaptionsAndTooltipsAreTheDesignedOnes, FontsAreTheDesignedOnes,
                            ArrowButtonsShowTheArrowsPixelForPixel,
                            PositionsAndFontsConvertAtTheScreensTwipsPerPixel,
                            TabVisitsTheControlsInTheirOrderAndReturnsToLstLeft,
                            EscapeClicksCancelWhereverTheFocusIs,
                            EnterClicksTheFocusedButtonOrOKFromAList, SpaceClicksTheFocusedButton,
                            TheAccessKeyFollowsTheCaption, EditingKeysInTheListsWorkAsTheirButtons,
                            TheCloseBoxRunsTheCloseHandlerAndClicksNothing,
                            LanguageTextsSetTheCaptionTextsTheFrameTitleAndTooltips,
                            LanguageTextsNamingTheListsOrThePreviewChangeNothing);

}  // namespace splash::testing
