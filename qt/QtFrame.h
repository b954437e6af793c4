#pragma once

#include <QGroupBox>

namespace splash {

// The frame Frame1, drawn as a Windows group box: an etched rectangle whose top edge runs through
// the middle of the first line of the frame's font, with the caption (when there is one) on that
// edge near its left end, over a gap in the line. The rectangle is always where the layout put
// the widget, whatever the caption: a style's own group box would move the frame down to make
// room for a title above it.
class QtFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit QtFrame(const QString& caption, QWidget* parent = nullptr);

    // The row of the frame's top edge, in the widget's pixels: half the font's height less one,
    // as on Windows; the same with and without a caption.
    int BorderTop() const;
    // Where the caption is drawn; empty when there is none.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace splash
