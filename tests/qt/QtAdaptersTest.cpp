/*
 * Runs the Qt image control, window and form controls through the typed contract suites, and adds
 * tests for behaviour that is checked on the Qt classes alone. Each subject struct owns a fake
 * screen and the Qt objects built on it, and gives a suite a few functions to act on them and read
 * back what they show. The fixtures inherit from two of those subjects, so the extra tests run on
 * the same setup. Members are declared in dependency order: the application, then the screen, then
 * the widgets, then the adapters over them.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QtTestSupport.h"
#include "app/Layout.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrmSelectDialog.h"
#include "qt/QtImageControl.h"
#include "qt/QtScreen.h"
#include "qt/QtWindow.h"
#include "support/BitmapWriter.h"
#include "support/FormControlsContract.h"
#include "support/ImageControlContract.h"
#include "support/TempDir.h"
#include "support/WindowContract.h"
#include "tests/fakes/FakeScreen.h"

namespace splash::testing {
namespace {

TEST(QtScreen, TwipsPerPixelComeFromTheLogicalDotsPerInch) {
    // Without a QGuiApplication, primaryScreen() returns null and there are no dots per inch to
    // read.
    TestApp();
    QtScreen screen;
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // An inch has 1440 twips, so a screen of 96 dots per inch gives 1440 / 96 = 15 twips per
    // pixel. The expected value is worked out from the real screen, so the test holds at other
    // densities too.
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelX(), 1440.0 / primary->logicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(screen.TwipsPerPixelY(), 1440.0 / primary->logicalDotsPerInchY());
    EXPECT_DOUBLE_EQ(screen.Width(), primary->geometry().width() * screen.TwipsPerPixelX());
}

}  // namespace

// The Qt image control on a screen of 15 twips per pixel, its pictures in a folder of its own.
struct QtImageControlSubject {
    static constexpr bool kWholePixels = true;
    static constexpr bool kShowsPixels = true;
    static constexpr bool kRefusesACutShortBitmap = true;

    // The body runs after all members are built, so the image declared further down already exists
    // here.
    QtImageControlSubject() { PlaceOnTheDesignedPreview(image); }

    ImageControl& Control() { return image; }
    std::string Write(const std::string& name, const std::string& bytes) {
        return folder.Write(name, bytes);
    }
    bool ShowsPicture() const { return !image.Picture().isNull(); }
    std::pair<int, int> PictureSize() const {
        return {image.Picture().width(), image.Picture().height()};
    }
    // Renders the control into an image and lists its pixels row by row from the top, left to
    // right within a row.
    std::vector<std::uint32_t> Painted() {
        const QImage shown = image.grab().toImage();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // The mask drops the alpha byte, so 0xFF102030 is listed as 0x102030 and compares
                // equal to a plain RGB value.
                pixels.push_back(shown.pixel(x, y) & 0xFFFFFF);
            }
        }
        return pixels;
    }

    // Members are initialised in declaration order and destroyed in reverse, so the application
    // has to stay first: Qt aborts when a widget is made without one.
    QApplication& app = TestApp();  // before any widget
    FakeScreen screen;
    QtImageControl image{screen};
    TempDir folder;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ImageControlContract, QtImageControlSubject);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ImageControlPixelContract, QtImageControlSubject);

namespace {

// The tests reach the subject's control and screen directly.
class QtImageControlTest : public ::testing::Test, protected QtImageControlSubject {};

TEST_F(QtImageControlTest, SitsOnTheWholePixelsItReports) {
    // At 15 twips per pixel the 3624 twips come to 241.6 pixels, which become 242, and the control
    // then reports 242 * 15 = 3630.
    EXPECT_EQ(image.geometry(), QRect(552, 60, 242, 242));
    EXPECT_DOUBLE_EQ(image.Width(), 3630);  // 242 pixels, not the 3624 twips assigned
}

TEST_F(QtImageControlTest, ShowsAPictureAgainOnlyByTheNameItWasGiven) {
    ASSERT_TRUE(image.LoadPicture(BitmapBytes(Bitmap(2, 2))));
    EXPECT_FALSE(image.HasPicture("a")) << "no name yet";
    image.NamePicture("a");
    // The cache key identifies the image data, so an equal key later proves that the same data is
    // shown; decoding the same bytes again would give another key.
    const qint64 decoded = image.Picture().cacheKey();
    image.ClearPicture();
    EXPECT_TRUE(image.HasPicture("a")) << "kept while the preview shows nothing";
    ASSERT_TRUE(image.ShowPictureAgain("a"));
    EXPECT_EQ(image.Picture().cacheKey(), decoded) << "the picture decoded before";

    EXPECT_FALSE(image.HasPicture("b"));
    EXPECT_FALSE(image.HasPicture(""));
    EXPECT_FALSE(image.ShowPictureAgain("b"));
    // Picture "a" was on show until the call for "b", so a refused name also clears the control.
    EXPECT_TRUE(image.Picture().isNull()) << "nothing is shown by another name";

    // Another picture loaded: the one before is gone, and the new one has no name yet.
    ASSERT_TRUE(image.LoadPicture(BitmapBytes(Bitmap(4, 2))));
    EXPECT_FALSE(image.HasPicture("a"));
    EXPECT_EQ(image.Picture().size(), QSize(4, 2));
}

TEST_F(QtImageControlTest, RefusesAHeaderClaimingAHugePicture) {
    // 2.7 GB of pixels claimed by 54 bytes
    ASSERT_TRUE(image.LoadPicture(BitmapBytes(Bitmap(2, 2))));
    EXPECT_FALSE(image.LoadPicture(BitmapHeaders(Bitmap(30000, 30000))));
    // The 2 by 2 picture loaded first is gone as well: a failed load leaves the control empty, not
    // with its former picture.
    EXPECT_TRUE(image.Picture().isNull());
}

// The bytes of a large picture are handed back behind the reader; what it decodes is whole.
TEST_F(QtImageControlTest, DecodesALargePictureWhole) {
    BitmapShape shape = Bitmap(1500, 1000);
    // Each colour holds the low bytes of its own position, so a shifted or missing row shows up.
    // The pixel at (700, 500) is 700 - 512 = 188 red and 500 - 256 = 244 green.
    shape.pixel = [](std::int32_t x, std::int32_t y) {
        return bmp::Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7};
    };
    ASSERT_TRUE(image.LoadPicture(BitmapBytes(shape)));
    ASSERT_EQ(image.Picture().size(), QSize(1500, 1000));
    // The four corners and one point inside; the corners in row 999 fail if either end of the
    // pixel data is lost.
    for (const auto& [x, y] : {std::pair{0, 0}, {1499, 0}, {700, 500}, {0, 999}, {1499, 999}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(image.Picture().pixelColor(x, y), QColor(x & 0xFF, y & 0xFF, 7));
    }
}

}  // namespace

// frmSelect's Qt window, not shown, on a screen of 15 twips per pixel.
struct QtWindowSubject {
    static constexpr bool kWholePixels = true;
    static constexpr bool kReadsTheIcon = true;

    Window& Win() { return window; }
    // Qt gives the position in pixels, and 15 twips per pixel turns it into the twips the Window
    // interface uses.
    TwipsPoint Position() const { return {dialog.pos().x() * 15.0, dialog.pos().y() * 15.0}; }
    // Call this before the action that opens the box. A modal box blocks its caller in an event
    // loop of its own, and the zero timer fires inside that loop, where it can record the box and
    // close it.
    void DismissNextMessageBox() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda: nothing is recorded and nothing is accepted.
            ASSERT_NE(box, nullptr);
            shown.push_back({box->text().toStdString(), box->windowTitle().toStdString(),
                             StyleOf(box->icon())});
            box->accept();
        });
    }
    std::vector<ShownMessage> Shown() const { return shown; }
    bool Ended() const { return window.Ended(); }
    bool Gone() const { return !dialog.isVisible() && !dialog.isEnabled(); }

    // Translates the icon back to the style value a caller of the message box would have passed.
    // Question and Critical fall to -1, apart from the 0 that stands for no icon.
    static int StyleOf(QMessageBox::Icon icon) {
        switch (icon) {
            case QMessageBox::Information:
                return kMbIconInformation;
            case QMessageBox::Warning:
                return kMbIconExclamation;
            case QMessageBox::NoIcon:
                return 0;
            default:
                return -1;
        }
    }

    QApplication& app = TestApp();  // before any widget
    FakeScreen screen;
    QtFrmSelectDialog dialog{screen};
    QtWindow window{dialog, screen};
    std::vector<ShownMessage> shown;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, WindowContract, QtWindowSubject);

// frmSelect's Qt window with its designed texts, through QtFormControls.
struct QtFormControlsSubject {
    FormControls& Controls() { return controls; }
    std::string WindowCaption() const { return dialog.windowTitle().toStdString(); }
    std::string Caption(int position) const { return ShownCaption(dialog.Control(position)); }
    std::string ToolTip(int position) const {
        return dialog.Control(position)->toolTip().toStdString();
    }

    QApplication& app = TestApp();  // before any widget
    FakeScreen screen;
    QtFrmSelectDialog dialog{screen};
    QtFormControls controls{dialog};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, FormControlsContract, QtFormControlsSubject);

namespace {

// The tests reach the subject's window and its controls directly.
class QtFormControlsTest : public ::testing::Test, protected QtFormControlsSubject {};

// A position has to mean the same control to the dialog and to QtFormControls, since callers use
// one index for both.
TEST_F(QtFormControlsTest, EachWidgetIsNamedAfterItsControl) {
    for (int i = 0; i < controls.ControlCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.Control(i)->objectName().toStdString(), controls.ControlName(i));
    }
}

// Gives the index of a control in the layout list, which the tests below pass on as its position,
// or -1 for a name the list lacks.
int PositionOf(std::string_view name) {
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST_F(QtFormControlsTest, ALabelShowsItsCaptionAsPlainText) {
    EXPECT_TRUE(controls.SetControlCaption(PositionOf("lblLeft"), "<b>Bilder</b>"));
    // QLabel's default format guesses from the text and would show this caption in bold with its
    // tags gone. The cast is unchecked and relies on lblLeft being a QLabel.
    EXPECT_EQ(static_cast<QLabel*>(dialog.Control("lblLeft"))->textFormat(), Qt::PlainText);
}

TEST_F(QtFormControlsTest, ListsTakeNoCaptionAndNoControlTakesAText) {
    EXPECT_FALSE(controls.SetControlCaption(PositionOf("lstLeft"), "x"));
    EXPECT_FALSE(controls.SetControlText(PositionOf("cmdOK"), "x"));
}

}  // namespace
}  // namespace splash::testing
