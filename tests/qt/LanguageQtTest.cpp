/*
 * Loads language entries as plain text, applies them to a real QtFrmSelectDialog through
 * QtFormControls, and reads the result back from the Qt widgets. An entry names the form, then a
 * control with an optional .ToolTipText suffix, then the text. The first two tests compare widget
 * properties. The last one renders the window before and after a caption is set and compares
 * pixels. The window is never shown, since grab() paints it without that.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "QtTestSupport.h"
#include "lang/LanguageFixture.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrame.h"
#include "qt/QtFrmSelectDialog.h"
#include "tests/fakes/FakeScreen.h"

namespace splash {
namespace {

// The language texts on the real window: captions, the frame's title, tooltips, and nothing on
// the kinds that take no text.
class LanguageOnQtWindow : public ::testing::Test {
protected:
    // The count is checked before the texts are applied: if nothing had loaded, the tests that
    // expect no change would pass without testing anything.
    void Apply(const std::string& plain) {
        lang_.LoadPlain(plain);
        ASSERT_GT(lang_.language.LangCount(), 0);
        lang_.language.ApplyLanguage(controls_);
    }
    QPushButton& Button(const char* name) { return *dialog_.Button(name); }

    // Members are built in the order they are declared, so the application exists before the
    // dialog, and the dialog before the controls that refer to it.
    QApplication& app_ = testing::TestApp();  // before any widget
    FakeScreen screen_;
    QtFrmSelectDialog dialog_{screen_};
    QtFormControls controls_{dialog_};
    LanguageFixture lang_;
};

TEST_F(LanguageOnQtWindow, SetsTheWindowCaptionTextsTheFrameTitleAndTooltips) {
    // The bytes are Windows-1252: \x97 is a dash, \xE9 is é and \x92 is a curly apostrophe. The
    // literal is broken after \xE9 and \x92 because the letters that follow, c and a, are hex
    // digits and would be read as part of the escape. \xE9initialiser needs no break, as i is not
    // one.
    Apply(
        "frmSelect,frmSelect,Mordavel \x97 \xE9"
        "crans d\x92"
        "accueil\r\n"
        "frmSelect,cmdOK,Valider\r\n"
        "frmSelect,cmdOK.ToolTipText,Enregistrer et fermer\r\n"
        "frmSelect,cmdReset,&R\xE9initialiser\r\n"
        "frmSelect,lblLeft,Images disponibles :\r\n"
        "frmSelect,Frame1,Ordre\r\n"
        "frmSelect,cmdUp.ToolTipText,Avancer\r\n");

    EXPECT_EQ(dialog_.windowTitle(), QString::fromUtf8("Mordavel — écrans d’accueil"));
    EXPECT_EQ(Button("cmdOK").text(), QStringLiteral("Valider"));
    EXPECT_EQ(Button("cmdOK").toolTip(), QStringLiteral("Enregistrer et fermer"));
    EXPECT_EQ(Button("cmdReset").text(), QString::fromUtf8("&Réinitialiser"));
    // Caption and tooltip are separate entries: cmdReset got a caption only, and cmdUp below gets
    // a tooltip only.
    EXPECT_TRUE(Button("cmdReset").toolTip().isEmpty());
    EXPECT_EQ(static_cast<QLabel*>(dialog_.Control("lblLeft"))->text(),
              QStringLiteral("Images disponibles :"));
    EXPECT_EQ(static_cast<QGroupBox*>(dialog_.Control("Frame1"))->title(), QStringLiteral("Ordre"));
    EXPECT_EQ(Button("cmdUp").toolTip(), QStringLiteral("Avancer"));
    EXPECT_TRUE(Button("cmdUp").text().isEmpty());
    EXPECT_EQ(Button("cmdDown").toolTip(), QStringLiteral("Move the text down in the order"))
        << "a control the file does not name keeps its layout texts";
}

TEST_F(LanguageOnQtWindow, EntriesNamingTheListsOrThePreviewChangeNothing) {
    // Both tooltips are read before Apply, so the checks below compare against what the layout
    // gave.
    const QString leftTip = dialog_.Control("lstLeft")->toolTip();
    const QString previewTip = dialog_.Control("imgPreview")->toolTip();
    Apply(
        "frmSelect,lstLeft,Liste\r\n"
        "frmSelect,lstLeft.ToolTipText,Liste\r\n"
        "frmSelect,imgPreview,Aper\xE7u\r\n"
        "frmSelect,imgPreview.ToolTipText,Aper\xE7u\r\n");
    EXPECT_EQ(dialog_.Control("lstLeft")->toolTip(), leftTip);
    EXPECT_EQ(dialog_.Control("imgPreview")->toolTip(), previewTip);
    // The caption entry must not end up as a row of the list either.
    EXPECT_EQ(static_cast<QListWidget*>(dialog_.Control("lstLeft"))->count(), 0);
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Mordavel"));
}

// The first row, from the top of the window, where column `x` leaves the window's background.
int FirstDrawnRow(const QImage& window, int x, int fromY, int toY) {
    // Row 1 of the same column serves as the background sample, so that row must be free of
    // drawing. The search covers fromY up to but not including toY, and gives -1 when every row
    // matches.
    const QColor background = window.pixelColor(x, 1);
    for (int y = fromY; y < toY; ++y) {
        if (window.pixelColor(x, y) != background) {
            return y;
        }
    }
    return -1;
}

// A caption given to Frame1 sits on the frame's top edge, as on a Windows group box: the edge
// stays on the same row as without a caption, inside the frame's rectangle from the layout, and
// the caption ends above the labels.
TEST_F(LanguageOnQtWindow, AFrameCaptionSitsOnTheTopEdgeAndMovesNothing) {
    auto& frame = static_cast<QtFrame&>(*dialog_.Control("Frame1"));
    const QRect designed(8, 8, 533, 377);
    ASSERT_EQ(frame.geometry(), designed);
    // Far from the caption, and where no control of the frame lies.
    const int x = designed.right() - 20;
    // This picture has to be taken before Apply, as it is the reference for both the edge row and
    // the caption's pixels.
    const QImage without = dialog_.grab().toImage();
    const int edge = FirstDrawnRow(without, x, 0, designed.bottom());
    // BorderTop counts from the frame's own top, while the row found counts from the window's,
    // hence the added 8.
    EXPECT_EQ(edge, designed.top() + frame.BorderTop());
    EXPECT_GE(edge, designed.top());
    EXPECT_LT(edge, designed.top() + frame.fontMetrics().height());
    EXPECT_TRUE(frame.CaptionRect().isEmpty());

    Apply("frmSelect,Frame1,Cadre\r\n");
    ASSERT_EQ(frame.title(), QStringLiteral("Cadre"));
    const QImage with = dialog_.grab().toImage();
    EXPECT_EQ(frame.geometry(), designed);
    EXPECT_EQ(FirstDrawnRow(with, x, 0, designed.bottom()), edge) << "the edge has not moved";

    // CaptionRect is in the frame's coordinates and the grabbed image in the window's, so the
    // frame's corner is added.
    const QRect caption = frame.CaptionRect().translated(designed.topLeft());
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(caption.top(), designed.top());
    EXPECT_LT(caption.top(), edge);
    EXPECT_GT(caption.bottom(), edge) << "the caption lies across the edge";
    EXPECT_LE(caption.bottom(),
              dialog_.Control("lblLeft")->geometry().translated(designed.topLeft()).top())
        << "above the labels";
    int captionPixels = 0;
    // QRect's right() and bottom() are the last column and row inside the rectangle, so both loops
    // include them.
    for (int cx = caption.left(); cx <= caption.right(); ++cx) {
        for (int cy = caption.top(); cy <= caption.bottom(); ++cy) {
            captionPixels += with.pixelColor(cx, cy) != without.pixelColor(cx, cy) ? 1 : 0;
        }
    }
    EXPECT_GT(captionPixels, 10) << "the caption is drawn";
    // At column 10, two pixels inside the frame, the edge must look the same in both pictures.
    EXPECT_EQ(with.pixelColor(designed.left() + 2, edge),
              without.pixelColor(designed.left() + 2, edge))
        << "the edge runs on left of the caption";
}

}  // namespace
}  // namespace splash
