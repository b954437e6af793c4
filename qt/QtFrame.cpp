#include "qt/QtFrame.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace splash {
namespace {

// Windows puts the caption this far from the frame's leading edge, with a pixel of background
// either side of it.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionMargin = 1;

}  // namespace

QtFrame::QtFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

int QtFrame::BorderTop() const {
    return std::max(0, fontMetrics().height() / 2 - 1);
}

QRect QtFrame::CaptionRect() const {
    if (title().isEmpty()) {
        return {};
    }
    const int available = std::max(0, width() - 2 * kCaptionIndent);
    const QRect needed =
        fontMetrics().boundingRect(QRect(0, 0, available, height()), Qt::TextShowMnemonic, title());
    // On the right in a window that reads right to left, as Windows puts it there.
    return QStyle::visualRect(
        layoutDirection(), rect(),
        QRect(kCaptionIndent, 0, std::min(needed.width(), available), fontMetrics().height()));
}

void QtFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    // Etched, as Windows draws a group box: a shadow line with a highlight line inside it.
    const QRect frame = rect().adjusted(0, BorderTop(), 0, 0);
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    painter.setPen(colours.color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));

    const QRect caption = CaptionRect();
    if (caption.isEmpty()) {
        return;
    }
    painter.fillRect(caption.adjusted(-kCaptionMargin, 0, kCaptionMargin, 0), colours.window());
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          colours, isEnabled(), title(), QPalette::WindowText);
}

}  // namespace splash
