#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "QtTestSupport.h"
#include "app/Layout.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrmSelectDialog.h"
#include "qt/QtImageControl.h"
#include "qt/QtScreen.h"
#include "qt/QtWindow.h"
#include "support/BitmapWriter.h"
#include "support/TempDir.h"
#include "tests/fakes/FakeScreen.h"

namespace splash::testing {
namespace {

TEST(QtScreen, TwipsPerPixelComeFromTheLogicalDotsPerInch) {
    TestApp();
    QtScreen screen;
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelX(), 1440.0 / primary->logicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelY(), 1440.0 / primary->logicalDotsPerInchY());
    EXPECT_DOUBLE_EQ(screen.Width(), primary->geometry().width() * screen.TwipsPerPixelX());
}

class QtImageControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        image_.SetLeft(8280);
        image_.SetTop(900);
        image_.SetWidth(3624);
        image_.SetHeight(3624);
    }

    QApplication& app_ = TestApp();  // before any widget
    FakeScreen screen_;
    QtImageControl image_{screen_};
    TempDir folder_;
};

TEST_F(QtImageControlTest, PlacesOnWholePixelsAndReadsThemBack) {
    EXPECT_EQ(image_.geometry(), QRect(552, 60, 242, 242));
    EXPECT_DOUBLE_EQ(image_.Width(), 3630);  // 242 pixels, not the 3624 twips assigned
    struct Row {
        const char* name;
        double assigned;
        double readBack;
    };
    const std::vector<Row> rows = {
        {"whole pixels", 2730, 2730},
        {"rounded down", 2736, 2730},
        {"half a pixel rounds to even (182.5)", 2737.5, 2730},
        {"half a pixel rounds to even (183.5)", 2752.5, 2760},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        image_.SetHeight(row.assigned);
        EXPECT_DOUBLE_EQ(image_.Height(), row.readBack);
        image_.SetLeft(row.assigned);
        EXPECT_DOUBLE_EQ(image_.Left(), row.readBack);
    }
}

TEST_F(QtImageControlTest, LoadsABitmapOfAnyNameAndPaintsItScaledToItsRectangle) {
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        const auto shape = topDown ? TopDownBitmap(8, 4) : Bitmap(8, 4);
        const std::string path = folder_.Write("SPLASH1.DAT", BitmapBytes(shape));
        ASSERT_TRUE(image_.LoadPicture(path));
        image_.SetWidth(100 * 15);
        image_.SetHeight(60 * 15);
        const QImage shown = image_.grab().toImage();
        ASSERT_EQ(shown.size(), QSize(100, 60));
        // The default picture is red above blue: upright, whichever way its rows are stored.
        EXPECT_EQ(shown.pixelColor(50, 5), QColor(220, 30, 30));
        EXPECT_EQ(shown.pixelColor(50, 55), QColor(30, 30, 220));
    }
}

TEST_F(QtImageControlTest, RefusesWhatItCannotLoadAndShowsNothing) {
    struct Row {
        const char* name;
        std::string bytes;
    };
    auto huge = Bitmap(30000, 30000);  // 2.7 GB of pixels claimed by a 54-byte file
    const std::vector<Row> rows = {
        {"not a picture", "BM but nothing else"},
        {"a header claiming a huge picture", BitmapHeaders(huge)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string good = folder_.Write("good.dat", BitmapBytes(Bitmap(2, 2)));
        ASSERT_TRUE(image_.LoadPicture(good));
        EXPECT_FALSE(image_.LoadPicture(folder_.Write("bad.dat", row.bytes)));
        EXPECT_TRUE(image_.Picture().isNull());
    }
    EXPECT_FALSE(image_.LoadPicture(folder_ / "missing.dat"));
}

TEST_F(QtImageControlTest, DecodesAFileAgainOnlyWhenItChanged) {
    const std::string path = folder_.Write("a.dat", BitmapBytes(Bitmap(2, 2)));
    ASSERT_TRUE(image_.LoadPicture(path));
    const qint64 decoded = image_.Picture().cacheKey();
    image_.ClearPicture();
    ASSERT_TRUE(image_.LoadPicture(path));
    EXPECT_EQ(image_.Picture().cacheKey(), decoded) << "unchanged: the picture decoded before";

    folder_.Write("a.dat", BitmapBytes(Bitmap(4, 2)));
    ASSERT_TRUE(image_.LoadPicture(path));
    EXPECT_EQ(image_.Picture().size(), QSize(4, 2)) << "changed: read again";
    EXPECT_NE(image_.Picture().cacheKey(), decoded);
}

TEST_F(QtImageControlTest, ClearingKeepsThePlace) {
    ASSERT_TRUE(image_.LoadPicture(folder_.Write("a.dat", BitmapBytes(Bitmap(2, 2)))));
    image_.ClearPicture();
    EXPECT_TRUE(image_.Picture().isNull());
    EXPECT_EQ(image_.geometry(), QRect(552, 60, 242, 242));
}

class QtWindowTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    QApplication& app_ = TestApp();  // before any widget
    FakeScreen screen_;
    QtFrmSelectDialog dialog_{screen_};
    QtWindow window_{dialog_, screen_};
};

TEST_F(QtWindowTest, MovesInTwipsAndReportsItsSizeInTwips) {
    window_.Move(1500, -150);
    EXPECT_EQ(dialog_.pos(), QPoint(100, -10));
    EXPECT_GE(window_.Width(), 805 * 15);
    EXPECT_GE(window_.Height(), 394 * 15);
}

TEST_F(QtWindowTest, ShowsAModalMessageBoxWithTheStylesIcon) {
    struct Row {
        const char* name;
        int style;
        QMessageBox::Icon icon;
    };
    const std::vector<Row> rows = {
        {"information", kMbOk + kMbIconInformation, QMessageBox::Information},
        {"exclamation", kMbOk + kMbIconExclamation, QMessageBox::Warning},
        {"none", kMbOk, QMessageBox::NoIcon},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->accept();
        });
        window_.MessageBox("No images were found.", "Mordavel", row.style);
        EXPECT_EQ(text, QStringLiteral("No images were found."));
        EXPECT_EQ(title, QStringLiteral("Mordavel"));
        EXPECT_EQ(icon, row.icon);
    }
}

TEST_F(QtWindowTest, EndProgramBeforeTheEventLoopLeavesNothingToShow) {
    window_.EndProgram();
    EXPECT_TRUE(window_.Ended());
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_FALSE(dialog_.isEnabled());
}

class QtFormControlsTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    QApplication& app_ = TestApp();  // before any widget
    FakeScreen screen_;
    QtFrmSelectDialog dialog_{screen_};
    QtFormControls controls_{dialog_};
};

TEST_F(QtFormControlsTest, ListsTheControlsOfTheLayoutInOrder) {
    EXPECT_EQ(controls_.Name(), "frmSelect");
    ASSERT_EQ(controls_.ControlCount(), 13);
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < controls_.ControlCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls_.ControlName(i), layout[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(controls_.Kind(i), layout[static_cast<std::size_t>(i)].kind);
        EXPECT_EQ(controls_.ControlIndex(i), std::nullopt);
        EXPECT_EQ(dialog_.Control(i)->objectName().toStdString(), controls_.ControlName(i));
    }
}

TEST_F(QtFormControlsTest, CaptionsReachButtonsLabelsAndTheFrameTitle) {
    const auto positionOf = [](std::string_view name) {
        const auto& layout = FrmSelectControls();
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (layout[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    EXPECT_TRUE(controls_.SetCaption("Fenster"));
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Fenster"));
    EXPECT_TRUE(controls_.SetControlCaption(positionOf("cmdOK"), "Gut \xC3\xBC"));
    EXPECT_EQ(dialog_.Button("cmdOK")->text(), QString::fromUtf8("Gut \xC3\xBC"));
    EXPECT_TRUE(controls_.SetControlCaption(positionOf("lblLeft"), "<b>Bilder</b>"));
    EXPECT_EQ(static_cast<QLabel*>(dialog_.Control("lblLeft"))->text(),
              QStringLiteral("<b>Bilder</b>"));
    EXPECT_EQ(static_cast<QLabel*>(dialog_.Control("lblLeft"))->textFormat(), Qt::PlainText);
    EXPECT_TRUE(controls_.SetControlCaption(positionOf("Frame1"), "Reihenfolge"));
    EXPECT_EQ(static_cast<QGroupBox*>(dialog_.Control("Frame1"))->title(),
              QStringLiteral("Reihenfolge"));
    EXPECT_TRUE(controls_.SetControlToolTipText(positionOf("cmdUp"), ""));
    EXPECT_TRUE(dialog_.Button("cmdUp")->toolTip().isEmpty());

    EXPECT_FALSE(controls_.SetControlCaption(positionOf("lstLeft"), "x"));
    EXPECT_FALSE(controls_.SetControlText(positionOf("cmdOK"), "x"));
    EXPECT_FALSE(controls_.SetControlCaption(13, "x"));
}

}  // namespace
}  // namespace splash::testing
