#include <gtest/gtest.h>

#include <QImage>

#include "QtTestSupport.h"
#include "lang/LanguageFixture.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrame.h"
#include "qt/QtFrmSelectDialog.h"
#include "tests/fakes/FakeScreen.h"

namespace splash {
namespace {

// Frame1 on the real Qt window, with and without a caption from the language texts.
class LanguageOnQtWindow : public ::testing::Test {
protected:
    void Apply(const std::string& plain) {
        lang_.LoadPlain(plain);
        ASSERT_GT(lang_.language.LangCount(), 0);
        lang_.language.ApplyLanguage(controls_);
    }

    QApplication& app_ = testing::TestApp();  // before any widget
    FakeScreen screen_;
    QtFrmSelectDialog dialog_{screen_};
    QtFormControls controls_{dialog_};
    LanguageFixture lang_;
};

// The first row, from the top of the window, where column `x` leaves the window's background.
int FirstDrawnRow(const QImage& window, int x, int fromY, int toY) {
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
    const QImage without = dialog_.grab().toImage();
    const int edge = FirstDrawnRow(without, x, 0, designed.bottom());
    EXPECT_EQ(edge, designed.top() + frame.BorderTop());
    EXPECT_GE(edge, designed.top());
    EXPECT_LT(edge, designed.top() + frame.fontMetrics().height());
    EXPECT_TRUE(frame.CaptionRect().isEmpty());

    Apply("frmSelect,Frame1,Cadre\r\n");
    ASSERT_EQ(frame.title(), QStringLiteral("Cadre"));
    const QImage with = dialog_.grab().toImage();
    EXPECT_EQ(frame.geometry(), designed);
    EXPECT_EQ(FirstDrawnRow(with, x, 0, designed.bottom()), edge) << "the edge has not moved";

    const QRect caption = frame.CaptionRect().translated(designed.topLeft());
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(caption.top(), designed.top());
    EXPECT_LT(caption.top(), edge);
    EXPECT_GT(caption.bottom(), edge) << "the caption lies across the edge";
    EXPECT_LE(caption.bottom(),
              dialog_.Control("lblLeft")->geometry().translated(designed.topLeft()).top())
        << "above the labels";
    int captionPixels = 0;
    for (int cx = caption.left(); cx <= caption.right(); ++cx) {
        for (int cy = caption.top(); cy <= caption.bottom(); ++cy) {
            captionPixels += with.pixelColor(cx, cy) != without.pixelColor(cx, cy) ? 1 : 0;
        }
    }
    EXPECT_GT(captionPixels, 10) << "the caption is drawn";
    EXPECT_EQ(with.pixelColor(designed.left() + 2, edge),
              without.pixelColor(designed.left() + 2, edge))
        << "the edge runs on left of the caption";
}

}  // namespace
}  // namespace splash
