#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "app/Pictures.h"
#include "qt/QtFonts.h"
#include "qt/QtFrmSelectDialog.h"
#include "tests/fakes/FakeScreen.h"

namespace splash::testing {
namespace {

// The window at 15 twips per pixel, with every button's clicks counted by name.
class QtFrmSelectDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        dialog_ = std::make_unique<QtFrmSelectDialog>(screen_);
        for (const auto& control : FrmSelectControls()) {
            if (QPushButton* button = dialog_->Button(control.name)) {
                const std::string name(control.name);
                QObject::connect(button, &QPushButton::clicked, [this, name] { ++clicks_[name]; });
            }
        }
        // Both lists hold entries, as they do once the window is loaded.
        for (QtListBox* list : {&dialog_->lstLeft(), &dialog_->lstRight()}) {
            list->AddItem(" SPLASH1.DAT");
            list->AddItem(" SPLASH2.DAT");
            list->SetListIndex(0);
        }
    }

    void ShowAndFocus() { ASSERT_TRUE(ShowActive(*dialog_)) << "the window never became active"; }

    // The name of the control that has the focus; empty for none of the table's.
    std::string FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string();
    }

    // Clicks counted so far, only the buttons that were clicked.
    std::map<std::string, int> Clicks() const { return clicks_; }

    FakeScreen screen_;
    std::unique_ptr<QtFrmSelectDialog> dialog_;
    std::map<std::string, int> clicks_;
};

TEST_F(QtFrmSelectDialogTest, EveryControlLandsOnItsDesignedPixels) {
    struct Row {
        const char* name;
        QRect pixels;
    };
    const std::vector<Row> rows = {
        {"cmdReset", {552, 16, 123, 33}},     {"Frame1", {8, 8, 533, 377}},
        {"cmdUp", {260, 312, 29, 25}},        {"cmdDown", {260, 340, 29, 25}},
        {"cmdFromRight", {244, 196, 41, 25}}, {"cmdFromLeft", {244, 164, 41, 25}},
        {"lstRight", {296, 40, 225, 327}},    {"lstLeft", {8, 40, 225, 327}},
        {"lblRight", {296, 20, 181, 17}},     {"lblLeft", {8, 20, 181, 17}},
        {"cmdCancel", {552, 312, 123, 33}},   {"cmdOK", {552, 352, 123, 33}},
        {"imgPreview", {552, 60, 242, 242}},
    };
    ASSERT_EQ(rows.size(), FrmSelectControls().size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* control = dialog_->Control(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), row.pixels);
    }
    for (const char* inFrame : {"cmdUp", "lstLeft", "lblRight"}) {
        EXPECT_EQ(dialog_->Control(inFrame)->parentWidget(), dialog_->Control("Frame1")) << inFrame;
    }
    EXPECT_EQ(dialog_->Control("cmdOK")->parentWidget(), dialog_.get());
}

TEST_F(QtFrmSelectDialogTest, IsAFixedSizeDialogWithCaptionIconAndCloseBoxOnly) {
    EXPECT_EQ(dialog_->size(), QSize(805, 394));
    EXPECT_EQ(dialog_->minimumSize(), dialog_->maximumSize());
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Mordavel"));
    const Qt::WindowFlags flags = dialog_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    const auto sizes = dialog_->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

TEST_F(QtFrmSelectDialogTest, CaptionsAndTooltipsAreTheDesignedOnes) {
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
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dialog_->Button(row.name)->text().toStdString(), row.caption);
        EXPECT_EQ(dialog_->Button(row.name)->toolTip().toStdString(), row.toolTip);
    }
    for (const char* name :
         {"Frame1", "lstLeft", "lstRight", "lblLeft", "lblRight", "imgPreview"}) {
        EXPECT_TRUE(dialog_->Control(name)->toolTip().isEmpty()) << name;
    }
    EXPECT_EQ(static_cast<QLabel*>(dialog_->Control("lblLeft"))->text(),
              QStringLiteral("Available Images:"));
    EXPECT_EQ(static_cast<QLabel*>(dialog_->Control("lblRight"))->text(),
              QStringLiteral("Show images in this order:"));
    EXPECT_TRUE(static_cast<QGroupBox*>(dialog_->Control("Frame1"))->title().isEmpty());
}

TEST_F(QtFrmSelectDialogTest, FontsAreTheDesignedOnesAndLabelsAndListsShowTheWindowFont) {
    struct Row {
        const char* name;
        double points;
        int weight;
    };
    const std::vector<Row> rows = {
        {"cmdReset", 9.6, 400},  {"cmdOK", 9.6, 400},        {"cmdCancel", 9.6, 400},
        {"cmdUp", 10.2, 700},    {"cmdFromLeft", 10.2, 700}, {"Frame1", 7.8, 700},
        {"lstLeft", 10.2, 400},  {"lstRight", 10.2, 400},    {"lblLeft", 10.2, 400},
        {"lblRight", 10.2, 400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QFont font = dialog_->Control(row.name)->font();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), row.points);
        EXPECT_EQ(font.weight(), row.weight);
        EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
    }
    EXPECT_DOUBLE_EQ(dialog_->font().pointSizeF(), 10.2);
    EXPECT_EQ(dialog_->Control("lblLeft")->font().families().first(), QStringLiteral("Arial"));
}

TEST_F(QtFrmSelectDialogTest, ArialFallsBackToAFaceWithItsMetrics) {
    const QFontInfo shown(MakeFont({"Arial", 10.2, 400}));
    const QString family = shown.family();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans" || family == "Arimo")
        << family.toStdString() << " is shown for Arial; install fonts-liberation";
}

// Each arrow is a triangle: row r of the up arrow holds 2 (r + 1) black pixels in the middle;
// the down arrow is its mirror image. Everything else is drawn grey 192, 192, 192.
bool ArrowPixelIsBlack(bool up, int x, int y) {
    const int row = up ? y : 7 - y;
    return x >= 7 - row && x <= 8 + row;
}

TEST_F(QtFrmSelectDialogTest, ArrowButtonsShowTheArrowsPixelForPixel) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "cmdUp" : "cmdDown");
        QPushButton* button = dialog_->Button(up ? "cmdUp" : "cmdDown");
        EXPECT_EQ(button->iconSize(), QSize(16, 8));
        const QImage shown = button->icon().pixmap(QSize(16, 8)).toImage();
        ASSERT_EQ(shown.size(), QSize(16, 8));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb expected =
                    ArrowPixelIsBlack(up, x, y) ? qRgb(0, 0, 0) : qRgb(192, 192, 192);
                ASSERT_EQ(shown.pixel(x, y), expected) << "pixel " << x << "," << y;
            }
        }
    }
}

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

TEST_F(QtFrmSelectDialogTest, TabVisitsTheControlsInTheirOrderAndReturnsToLstLeft) {
    ShowAndFocus();
    EXPECT_EQ(FocusName(), "lstLeft");
    const std::vector<std::string> expected = {"cmdFromLeft", "cmdFromRight", "cmdUp",
                                               "cmdDown",     "lstRight",     "cmdReset",
                                               "cmdCancel",   "cmdOK",        "lstLeft"};
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        PressKey(Qt::Key_Tab);
        visited.push_back(FocusName());
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(QtFrmSelectDialogTest, EscapeClicksCancelWhereverTheFocusIs) {
    ShowAndFocus();
    for (const char* name : {"lstLeft", "lstRight", "cmdReset", "cmdUp", "cmdOK", "cmdFromLeft"}) {
        SCOPED_TRACE(name);
        clicks_.clear();
        dialog_->Control(name)->setFocus();
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(Clicks(), (std::map<std::string, int>{{"cmdCancel", 1}}));
        EXPECT_TRUE(dialog_->isVisible());
    }
}

TEST_F(QtFrmSelectDialogTest, EnterClicksTheFocusedButtonOrOKFromAList) {
    ShowAndFocus();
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
        dialog_->Control(row.focus)->setFocus();
        ASSERT_EQ(FocusName(), row.focus);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(Clicks(), (std::map<std::string, int>{{row.clicked, 1}}));
    }
}

TEST_F(QtFrmSelectDialogTest, AltRClicksReset) {
    ShowAndFocus();
    PressKey(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return !clicks_.empty(); }));
    EXPECT_EQ(Clicks(), (std::map<std::string, int>{{"cmdReset", 1}}));
}

TEST_F(QtFrmSelectDialogTest, TheAccessKeyFollowsTheCaption) {
    ShowAndFocus();
    dialog_->Button("cmdReset")
        ->setText(QString::fromUtf8("Zur\xC3\xBC"
                                    "ck&setzen"));
    PressKey(Qt::Key_R, Qt::AltModifier);
    PressKey(Qt::Key_S, Qt::AltModifier);
    // The window clicks at once, as for Enter and Escape; a button's own mnemonic would click
    // only after a delay, and must not click as well.
    EXPECT_EQ(Clicks(), (std::map<std::string, int>{{"cmdReset", 1}}));
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(Clicks(), (std::map<std::string, int>{{"cmdReset", 1}}));

    clicks_.clear();
    dialog_->Control("cmdOK")->setFocus();
    PressKey(Qt::Key_S);
    EXPECT_TRUE(clicks_.empty()) << "a letter without Alt clicks nothing";
}

TEST_F(QtFrmSelectDialogTest, TheCloseBoxRunsTheCloseHandlerAndClicksNothing) {
    ShowAndFocus();
    int closed = 0;
    dialog_->OnCloseBox([&] { ++closed; });
    dialog_->close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(clicks_.empty());
}

TEST(FrmSelectDialogAtOtherResolutions, PositionsConvertAtTheScreensTwipsPerPixel) {
    TestApp();
    FakeScreen screen;
    screen.twipsPerPixelX = 12;  // 120 dots per inch
    screen.twipsPerPixelY = 12;
    QtFrmSelectDialog dialog(screen);
    EXPECT_EQ(dialog.size(), QSize(1006, 492));  // 12072 / 12, 5904 / 12
    EXPECT_EQ(dialog.Control("imgPreview")->geometry(), QRect(690, 75, 302, 302));
}

}  // namespace
}  // namespace splash::testing
